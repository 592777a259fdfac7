/*
 * Copies the unscaled clock into one global material value every frame.
 */
#include "effects/shader_time.h"

#include "platform/core/time.h"
#include "platform/render/material.h"

namespace game {

void ShaderTimeUpdater::update() { rt::Material::setGlobalFloat(kUnscaledTime, rt::Time::unscaledTime()); }

}  // namespace game

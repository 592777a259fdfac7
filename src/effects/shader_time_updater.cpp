/*
 * Writes the unscaled clock to a global material value on each update.
 */
#include "effects/shader_time_updater.h"

#include "platform/core/time.h"
#include "platform/render/material.h"

namespace game {

void ShaderTimeUpdater::update() { rt::Material::setGlobalFloat(kGlobalName, rt::Time::unscaledTime()); }

}  // namespace game

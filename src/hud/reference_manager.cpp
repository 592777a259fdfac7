/*
 * Fills both material references in awake, so they are empty before it runs.
 */
#include "hud/reference_manager.h"

#include "platform/render/material.h"

namespace game {

void ReferenceManager::awake() {
    UrpMat = rt::Material::load("Materials/UrpMaterial");
    HitMat = rt::Material::load("Materials/HitMat");
}

}  // namespace game

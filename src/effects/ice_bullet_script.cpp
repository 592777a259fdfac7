/*
 * Hands each trigger contact to HandleContact with the ice values.
 */
#include "effects/ice_bullet_script.h"

namespace game {

void IceBulletScript::onTriggerEnter2D(rt::Collider2D& col) { HandleContact(col, kIcePush, frozenTime, true); }

}  // namespace game

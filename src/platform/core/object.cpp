/*
 * Gives each object a rising id and ends its shared life token.
 */
#include "platform/core/object.h"

namespace rt {

namespace {
std::uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<detail::Life>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace rt

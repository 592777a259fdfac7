// Puts path rules of a test's own into rt::Art for one scope and restores the ones before.
#pragma once

#include <utility>
#include <vector>

#include "platform/render/art/art.h"

namespace rt::test {

class ScopedArtRules {
public:
    explicit ScopedArtRules(std::vector<ArtPathRule> rules) : before_(Art::pathRules()) {
        Art::setPathRules(std::move(rules));
    }
    ~ScopedArtRules() { Art::setPathRules(std::move(before_)); }
    ScopedArtRules(const ScopedArtRules&) = delete;
    ScopedArtRules& operator=(const ScopedArtRules&) = delete;

private:
    std::vector<ArtPathRule> before_;
};

}  // namespace rt::test

/*
 * Hands the build's GAME_SOURCE_DIR_PATH to callers at run time; compilation stops without it.
 */
#include "support/source_dir.h"

#ifndef GAME_SOURCE_DIR_PATH
#error "GAME_SOURCE_DIR_PATH must name the source folder"
#endif

namespace testsupport {
const char* SourceDir() { return GAME_SOURCE_DIR_PATH; }
}  // namespace testsupport

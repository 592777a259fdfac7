// The folder of the game's sources (assets/, tests/ and src/ under it), for tests that read the
// shipped tables or their own fixtures. It is compiled into one file only, so that the path of a
// checkout does not enter every test file's compile line (two checkouts then share their compiled
// test files through a compiler cache).
#pragma once

namespace testsupport {
const char* SourceDir();
}  // namespace testsupport

#define GAME_SOURCE_DIR (::testsupport::SourceDir())

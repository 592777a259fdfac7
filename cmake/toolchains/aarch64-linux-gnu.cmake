# Builds for 64-bit Arm Linux (the processor family of phones) with Debian's cross compilers and
# the arm64 libraries installed beside the host's (multiarch: `dpkg --add-architecture arm64`,
# then crossbuild-essential-arm64, qemu-user and the -dev packages with ":arm64").
# scripts/test-arm64.sh installs them, builds into build-arm64 and runs the tests.
#
#   cmake -S . -B build-arm64 -G Ninja --toolchain cmake/toolchains/aarch64-linux-gnu.cmake
#
# The built programs run on this machine under user-mode emulation: ctest starts each test
# through CMAKE_CROSSCOMPILING_EMULATOR, and scripts/golden-run.sh takes the same prefix from
# GAME_RUN_PREFIX.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The cross compiler looks for its linker under target-prefixed names only; lld (one program for
# every target) is offered to it from a folder of the build tree, so that the project's
# -fuse-ld=lld links the arm64 programs as fast as the host's.
find_program(GAME_HOST_LD_LLD ld.lld)
if(GAME_HOST_LD_LLD)
  set(_game_lld_dir ${CMAKE_BINARY_DIR}/arm64-linker)
  file(MAKE_DIRECTORY ${_game_lld_dir})
  file(CREATE_LINK ${GAME_HOST_LD_LLD} ${_game_lld_dir}/ld.lld SYMBOLIC)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-B${_game_lld_dir}/")
  set(CMAKE_SHARED_LINKER_FLAGS_INIT "-B${_game_lld_dir}/")
  set(CMAKE_MODULE_LINKER_FLAGS_INIT "-B${_game_lld_dir}/")
endif()

# Libraries, headers and CMake packages come from the arm64 folders only (/usr/lib/aarch64-linux-gnu
# through CMAKE_LIBRARY_ARCHITECTURE, and the cross C library's own root); programs run during the
# build (python3, pkg-config) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the arm64 .pc files and the architecture-independent ones, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The arm64 programs run under qemu-aarch64. Their library root is the host's own (-L /): with
# multiarch, Debian's arm64 C library (libc6:arm64) puts its loader at /lib/ld-linux-aarch64.so.1
# beside the other arm64 libraries. The cross compiler's copy under /usr/aarch64-linux-gnu is a
# different build of the C library: its loader with the multiarch libc.so.6 (which every arm64
# library finds first) spins forever in the first pthread_create.
set(GAME_ARM64_LIBRARY_ROOT / CACHE PATH "Library root qemu-aarch64 runs the arm64 programs with")
find_program(GAME_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GAME_QEMU_AARCH64} -L ${GAME_ARM64_LIBRARY_ROOT})

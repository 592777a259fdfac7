#!/usr/bin/env python3
"""Lists the file-scope names that two .cpp files of one source folder both define.

The game's libraries compile as unity sources: a few .cpp files of one folder are included into
one translation unit (cmake/modules.cmake's game_unity). Two files of a folder that define the
same name at file scope (in an anonymous namespace or as static) then either fail to compile or,
for functions of one name with other parameters, compile and let a call pick the other file's
function. The compiler reports the first kind; this script finds both from the symbols of a build
that compiles file by file, at -O0 so that nothing is inlined away:

    cmake -S . -B build-o0 -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_UNITY_BUILD=OFF \\
          -DGAME_BENCHES=OFF -DCMAKE_CXX_FLAGS="-O0 -g0"
    ninja -C build-o0 tower_rpg cloud_service
    scripts/check-unity-names.py build-o0

Prints each shared name with its files, grouped by folder, and exits 1 if there is any. Names a
header defines (constants such as rt::kPi, which every file holds a copy of, and the libraries'
own) are not counted.
Types and aliases have no symbols; the unity build itself reports those.
"""
import collections
import glob
import os
import re
import subprocess
import sys

ANON = '(anonymous namespace)::'
# Libraries' headers define file-scope names of their own in every file that includes them.
LIBRARY_NAMES = re.compile(r'^(void )?(std::|__gnu|nlohmann::|b2_)')


def strip_arguments(name):
    """The name without its parameter list and template arguments."""
    out, depth = [], 0
    for ch in name:
        if ch == '(' and depth == 0:
            break
        if ch in '<(':
            depth += 1
        elif ch in '>)':
            depth -= 1
        elif depth == 0:
            out.append(ch)
    return ''.join(out).strip()


def local_key(typ, name):
    """The file-scope name a local symbol belongs to, or None for symbols to ignore."""
    for prefix in ('guard variable for ', 'typeinfo for ', 'typeinfo name for ', 'vtable for ',
                   'VTT for ', 'construction vtable for '):
        if name.startswith(prefix):
            name = name[len(prefix):]
    if ANON not in name and typ not in 'tdbr':
        return None
    if name.startswith(('__', '_GLOBAL', '.L')) or 'lambda' in name or '_FUN' in name:
        return None
    if ANON in name:
        at = name.index(ANON)
        # Members of a file's own class count as the class: Foo::bar -> Foo.
        return name[:at] + strip_arguments(name[at + len(ANON):]).split('::')[0]
    return strip_arguments(name)


def header_defined(names, root):
    text = '\n'.join(open(h, errors='replace').read()
                     for h in glob.glob(os.path.join(root, 'src', '**', '*.h'), recursive=True))
    return {n for n in names
            if re.search(r'(constexpr|const|static)[^;\n]*\b' + re.escape(n.split('::')[-1]) +
                         r'\b\s*[=({\[]', text)}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    per_folder = collections.defaultdict(lambda: collections.defaultdict(set))
    for obj in glob.glob(os.path.join(build, 'CMakeFiles', '**', '*.cpp.o'), recursive=True):
        m = re.search(r'\.dir/(src/.*)\.o$', obj)
        if not m:
            continue
        source = m.group(1)
        symbols = subprocess.run(['nm', '-C', '--defined-only', obj], capture_output=True,
                                 text=True, check=True).stdout
        for line in symbols.splitlines():
            parts = line.split(' ', 2)
            if len(parts) == 3:
                key = local_key(parts[1], parts[2])
                if key and not LIBRARY_NAMES.match(key):
                    per_folder[os.path.dirname(source)][key].add(os.path.basename(source))
    if not per_folder:
        sys.exit(f'no objects of src/ under {build}/CMakeFiles: build it first (see --help)')
    shared = {folder: {k: v for k, v in names.items() if len(v) > 1}
              for folder, names in per_folder.items()}
    from_headers = header_defined({k for names in shared.values() for k in names}, root)
    found = 0
    for folder in sorted(shared):
        names = {k: v for k, v in shared[folder].items() if k not in from_headers}
        if names:
            print(f'{folder}:')
            for key in sorted(names):
                print(f'  {key}: {", ".join(sorted(names[key]))}')
            found += len(names)
    print(f'{found} file-scope names shared within a folder', file=sys.stderr)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())

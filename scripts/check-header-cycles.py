#!/usr/bin/env python3
"""Fails when the headers of the game folders include each other in a cycle.

    scripts/check-header-cycles.py [SRC]      SRC: the source root (default: src/ of this tree)

Every folder directly under SRC except the runtime (platform/) is a game folder. Folder A
depends on folder B when a header (.h, .hpp) of A includes, with quotes, a file of B. The
folders' dependencies must form no cycle: a subsystem's header may use another's types only
where that one's headers never come back, and what both sides need lives in common/. Includes
in .cpp files are not counted: calls between subsystems go through them.

Exit status 0: no cycle (one summary line). 1: the cycles are printed, each with the include
lines of every step; every include between folders that lies on a cycle is in one of them.
2: SRC is not a folder.
"""

import os
import re
import sys
from collections import defaultdict, deque

RUNTIME_FOLDER = "platform"
HEADER_SUFFIXES = (".h", ".hpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.DOTALL)


def strip_block_comments(text):
    """Blanks /* ... */ comments but keeps their line breaks, so line numbers stay true."""
    return BLOCK_COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)


def game_folders(src):
    return sorted(
        name for name in os.listdir(src)
        if name != RUNTIME_FOLDER and os.path.isdir(os.path.join(src, name)))


def folder_of(src, path):
    """The first folder of `path` below `src`, or None outside `src`."""
    rel = os.path.relpath(path, src)
    if rel.startswith(os.pardir) or os.sep not in rel:
        return None
    return rel.split(os.sep, 1)[0]


def resolve(src, including_file, name):
    """The file that `#include "name"` in `including_file` names: beside the including file
    first, then below the source root (the project's include folder), as the compiler looks."""
    for base in (os.path.dirname(including_file), src):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def cross_folder_includes(src):
    """{(from_folder, to_folder): [(header, line number, include line), ...]} for the headers
    of the game folders that include a file of another game folder."""
    folders = set(game_folders(src))
    edges = defaultdict(list)
    for folder in sorted(folders):
        for root, dirs, files in os.walk(os.path.join(src, folder)):
            dirs.sort()
            for file_name in sorted(files):
                if not file_name.endswith(HEADER_SUFFIXES):
                    continue
                header = os.path.join(root, file_name)
                with open(header, encoding="utf-8", errors="replace") as f:
                    lines = strip_block_comments(f.read()).split("\n")
                for number, line in enumerate(lines, start=1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = resolve(src, header, match.group(1))
                    target_folder = folder_of(src, target) if target else None
                    if target_folder in folders and target_folder != folder:
                        edges[(folder, target_folder)].append((header, number, line.strip()))
    return edges


def strongly_connected_groups(nodes, successors):
    """Tarjan's algorithm: the groups of folders that reach each other (only groups of two or
    more, each sorted, in a stable order)."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in successors[node]:
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return sorted(groups)


def shortest_path(start, goal, successors, group):
    """The shortest list of folders from `start` to `goal` inside `group`, or None."""
    parent = {start: None}
    queue = deque([start])
    while queue:
        node = queue.popleft()
        if node == goal:
            path = [node]
            while parent[path[-1]] is not None:
                path.append(parent[path[-1]])
            return path[::-1]
        for nxt in successors[node]:
            if nxt in group and nxt not in parent:
                parent[nxt] = node
                queue.append(nxt)
    return None


def find_cycles(src):
    """The cycles among the game folders (each a list of folders, first == last) and the
    cross-folder includes. Every include step that lies on a cycle appears in one: for each
    step a -> b inside a group of folders that reach each other, the shortest way back from b
    to a closes it; a cycle found twice is listed once."""
    edges = cross_folder_includes(src)
    successors = defaultdict(list)
    for a, b in sorted(edges):
        successors[a].append(b)
    nodes = {a for a, _ in edges} | {b for _, b in edges}
    cycles, seen = [], set()
    for group in strongly_connected_groups(nodes, successors):
        members = set(group)
        for a in group:
            for b in successors[a]:
                if b not in members:
                    continue
                loop = [a] + shortest_path(b, a, successors, members)
                body = loop[:-1]
                turn = body.index(min(body))
                key = tuple(body[turn:] + body[:turn])
                if key not in seen:
                    seen.add(key)
                    cycles.append(list(key) + [key[0]])
    return cycles, edges


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    src = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(here, os.pardir, "src"))
    if not os.path.isdir(src):
        print(f"check-header-cycles: {src} is not a folder", file=sys.stderr)
        return 2
    cycles, edges = find_cycles(src)
    display_root = os.path.dirname(src)
    if not cycles:
        print(f"No include cycle among the headers of {len(game_folders(src))} game folders "
              f"({sum(len(v) for v in edges.values())} includes across folders)")
        return 0
    for cycle in cycles:
        print("Include cycle among the game folders' headers: " + " -> ".join(cycle))
        for a, b in zip(cycle, cycle[1:]):
            print(f"  {a} -> {b}:")
            for header, number, line in edges[(a, b)]:
                print(f"    {os.path.relpath(header, display_root)}:{number}: {line}")
    print("Move what both sides need into common/, or name the type with a forward declaration.")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Runs scripts/check-header-cycles.py on small source trees and checks its verdict and report.

Each case is a tree of files (path below the source root: text), the exit status the check
must give and the lines its report must and must not hold.
"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, os.pardir, os.pardir, "scripts", "check-header-cycles.py")

CASES = [
    {
        "name": "two folders whose headers include each other",
        "files": {
            "items/item.h": '#pragma once\n#include "player/vec.h"\n',
            "player/vec.h": "#pragma once\n",
            "player/info.h": '#pragma once\n\n#include "items/item.h"\n',
        },
        "status": 1,
        "report": [
            "Include cycle among the game folders' headers: items -> player -> items",
            'src/items/item.h:2: #include "player/vec.h"',
            'src/player/info.h:3: #include "items/item.h"',
        ],
    },
    {
        "name": "three folders in a ring",
        "files": {
            "a/a.h": '#include "b/b.h"\n',
            "b/b.h": '#include "c/c.h"\n',
            "c/c.h": '#include "a/a.h"\n',
        },
        "status": 1,
        "report": ["a -> b -> c -> a", 'src/c/c.h:1: #include "a/a.h"'],
    },
    {
        "name": "every cycle of one tangle is named",
        "files": {
            "items/item.h": '#include "player/vec.h"\n',
            "monsters/monster.h": '#include "player/element.h"\n',
            "player/vec.h": "",
            "player/element.h": "",
            "player/info.h": '#include "items/item.h"\n',
            "player/radar.h": '#include "monsters/monster.h"\n',
        },
        "status": 1,
        "report": ["items -> player -> items", "monsters -> player -> monsters"],
    },
    {
        "name": "every include line of a step is listed",
        "files": {
            "a/one.h": '#include "b/b.h"\n',
            "a/two.h": '#include <vector>\n#include "b/b.h"\n',
            "b/b.h": '#include "a/one.h"\n',
        },
        "status": 1,
        "report": ['src/a/one.h:1: #include "b/b.h"', 'src/a/two.h:2: #include "b/b.h"'],
    },
    {
        "name": "a relative include beside the header counts",
        "files": {
            "a/a.h": '#include "../b/b.h"\n',
            "b/b.h": '#include "a/a.h"\n',
        },
        "status": 1,
        "report": ["a -> b -> a", 'src/a/a.h:1: #include "../b/b.h"'],
    },
    {
        "name": "a cycle closed only through a source file passes",
        "files": {
            "items/item.h": '#include "player/vec.h"\n',
            "player/vec.h": "",
            "player/info.cpp": '#include "items/item.h"\n',
        },
        "status": 0,
        "report": ["No include cycle among the headers of 2 game folders (1 includes across folders)"],
    },
    {
        "name": "includes that only go one way pass",
        "files": {
            "common/vec.h": "",
            "items/item.h": '#include "common/vec.h"\n',
            "player/info.h": '#include "items/item.h"\n#include "common/vec.h"\n',
        },
        "status": 0,
        "report": ["No include cycle among the headers of 3 game folders (3 includes across folders)"],
    },
    {
        "name": "the runtime folder is not a game folder",
        "files": {
            "platform/core.h": '#include "items/item.h"\n',
            "items/item.h": '#include "platform/core.h"\n',
        },
        "status": 0,
        "report": ["headers of 1 game folders (0 includes across folders)"],
    },
    {
        "name": "includes inside comments and of missing files do not count",
        "files": {
            "a/a.h": '/* an old line:\n#include "b/b.h"\n*/\n// #include "b/b.h"\n#include "b/gone.h"\n',
            "b/b.h": '#include "a/a.h"\n',
        },
        "status": 0,
        "report": ["(1 includes across folders)"],
        "not_in_report": ["Include cycle"],
    },
    {
        "name": "a line number after a block comment is that of the file",
        "files": {
            "a/a.h": '/* two\nlines */\n#include "b/b.h"\n',
            "b/b.h": '#include "a/a.h"\n',
        },
        "status": 1,
        "report": ['src/a/a.h:3: #include "b/b.h"'],
    },
    {
        "name": "a folder that includes its own headers passes",
        "files": {
            "a/one.h": '#include "a/two.h"\n',
            "a/two.h": '#include "one.h"\n',
        },
        "status": 0,
        "report": ["(0 includes across folders)"],
    },
]


def run_check(src):
    result = subprocess.run([sys.executable, SCRIPT, src], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


class CheckHeaderCyclesTest(unittest.TestCase):
    def test_cases(self):
        for case in CASES:
            with self.subTest(case["name"]), tempfile.TemporaryDirectory() as root:
                src = os.path.join(root, "src")
                for path, text in case["files"].items():
                    full = os.path.join(src, path)
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, "w", encoding="utf-8") as f:
                        f.write(text)
                status, report = run_check(src)
                self.assertEqual(status, case["status"], report)
                for line in case["report"]:
                    self.assertIn(line, report)
                for line in case.get("not_in_report", []):
                    self.assertNotIn(line, report)

    def test_a_missing_source_root_is_a_usage_error(self):
        with tempfile.TemporaryDirectory() as root:
            status, report = run_check(os.path.join(root, "none"))
        self.assertEqual(status, 2)
        self.assertIn("is not a folder", report)


if __name__ == "__main__":
    unittest.main(verbosity=2)

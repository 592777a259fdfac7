#!/usr/bin/env python3
"""The build/... command lines the docs quote, checked against the programs they name.

    tests/scripts/readme_commands_test.py BUILD_DIR [--not-built PROGRAM[,PROGRAM...]]

Reads README.md, assets/demo/README.md and docs/cloud-service.md, takes every command line in a
code block or a code span whose command starts with "build/" (after `env`, variable assignments,
or a `&&` before it; lines ending in a backslash go on), and checks each with the program of
BUILD_DIR it names, without playing the game:

  build/tower_rpg FLAGS     FLAGS followed by --help must exit 0 and print the usage: every flag
                            and value parses (the game reads every flag before --help answers);
                            an --input-script file must exist in the source tree.
  build/save_fixture ...    run for real on fresh folders (it prepares a data folder in a few
                            frames); it must exit 0.
  build/game_tests FLAGS    FLAGS with --gtest_list_tests must exit 0 and list at least one test.
  build/game_bench FLAGS    FLAGS with --benchmark_list_tests=true must exit 0 and list at least
                            one benchmark.

A usage line (one with [...] or a word of capitals other than D and P, such as KEY or N) is not
run: the tower_rpg usage line must name exactly the flags that `tower_rpg --help` lists, and
another program's usage line only modes its usage text names. In a command, D stands for a fresh
data folder and P for a screenshot file.

--not-built names programs the build leaves out on purpose (a sanitizer build makes no benches):
their lines are listed as not checked instead of failing.
"""
import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DOCS = ["README.md", "assets/demo/README.md", "docs/cloud-service.md"]
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def code_lines(path):
    """(line number, text) of each code-block line and code span, continuations joined."""
    out = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        number = i + 1
        if line.startswith("    ") and line.strip():
            text = line.strip()
            while text.endswith("\\") and i + 1 < len(lines):
                i += 1
                text = text[:-1].rstrip() + " " + lines[i].strip()
            # A usage line goes on in the lines below it that open with "[".
            while "[" in text and i + 1 < len(lines) and lines[i + 1].strip().startswith("["):
                i += 1
                text += " " + lines[i].strip()
            out.append((number, text))
        else:
            for span in re.findall(r"`([^`]+)`", line):
                out.append((number, span.strip()))
        i += 1
    return out


def commands(text):
    """The build/... commands in one line: each as its list of words. A lone word that names a
    program or a path (`build/game_bench`, `build/play/data`) is no command."""
    found = []
    if re.fullmatch(r"build/\S*", text):
        return found
    for part in re.split(r"&&|;|\|", text):
        try:
            words = shlex.split(part, comments=True)
        except ValueError:
            continue
        while words and (words[0] == "env" or re.match(r"^[A-Za-z_][A-Za-z0-9_.]*=", words[0])):
            words = words[1:]
        if words and re.fullmatch(r"build/[A-Za-z0-9_]+", words[0]):
            found.append(words)
    return found


def is_usage(words):
    if any("[" in w for w in words):
        return True
    return any(re.fullmatch(r"[A-Z][A-Z_]+", w) and w not in ("D", "P") for w in words[1:])


def run(args, cwd):
    return subprocess.run(args, cwd=cwd, env=ENV, capture_output=True, text=True, timeout=120)


def help_flags(build):
    r = run([os.path.join(build, "tower_rpg"), "--help"], ROOT)
    return set(re.findall(r"--[a-z][a-z-]*", r.stdout)) | {"--help"}


def check(words, build, work, where):
    """An error text, or None."""
    program = os.path.join(build, words[0][len("build/"):])
    name = os.path.basename(program)
    if not os.access(program, os.X_OK):
        return "%s is not built in %s" % (name, build)
    if is_usage(words):
        if name == "tower_rpg":
            named = set(re.findall(r"--[a-z][a-z-]*", " ".join(words)))
            listed = help_flags(build)
            if named - listed:
                return "the usage line names flags tower_rpg does not take: %s" % sorted(named - listed)
            if listed - named - {"--help"}:
                return "the usage line leaves out flags of tower_rpg --help: %s" % sorted(listed - named)
            return None
        usage = run([program], ROOT)
        text = usage.stdout + usage.stderr
        mode = words[1] if len(words) > 1 else ""
        if mode and not mode.startswith("-") and mode not in text:
            return "%s's usage names no mode %r" % (name, mode)
        return None
    folder = tempfile.mkdtemp(dir=work)
    args = []
    for w in words[1:]:
        if w == "D":
            args.append(os.path.join(folder, "data"))
        elif w == "P":
            args.append(os.path.join(folder, "end.png"))
        else:
            args.append(w)
    if name == "tower_rpg":
        if "--input-script" in args:
            script = args[args.index("--input-script") + 1]
            if not os.path.isfile(os.path.join(ROOT, script)):
                return "its input script %s does not exist" % script
        r = run([program] + args + ["--help"], ROOT)
        if r.returncode != 0 or not r.stdout.startswith("usage:"):
            return "the flags do not parse (code %d): %s" % (r.returncode, (r.stderr or r.stdout).strip())
    elif name == "save_fixture":
        r = run([program] + args, ROOT)
        if r.returncode != 0:
            return "it failed (code %d): %s" % (r.returncode, (r.stderr or r.stdout).strip()[-400:])
    elif name == "game_tests":
        r = run([program] + args + ["--gtest_list_tests"], ROOT)
        if r.returncode != 0 or not re.search(r"^  \S", r.stdout, re.M):
            return "it lists no test (code %d)" % r.returncode
    elif name == "game_bench":
        r = run([program] + args + ["--benchmark_list_tests=true"], ROOT)
        if r.returncode != 0 or not r.stdout.strip():
            return "it lists no benchmark (code %d): %s" % (r.returncode, r.stderr.strip())
    else:
        return "no check is known for %s" % name
    return None


def main():
    parser = argparse.ArgumentParser(description="The docs' build/... command lines, checked.")
    parser.add_argument("build_dir")
    parser.add_argument("--not-built", default="", metavar="PROGRAM[,PROGRAM...]")
    args = parser.parse_args()
    if not os.path.isdir(args.build_dir):
        parser.error("%s is not a folder" % args.build_dir)
    not_built = {name for name in args.not_built.split(",") if name}
    build = os.path.abspath(args.build_dir)
    failures = 0
    checked = 0
    with tempfile.TemporaryDirectory(prefix="readme-commands.") as work:
        seen = set()
        for doc in DOCS:
            for number, text in code_lines(os.path.join(ROOT, doc)):
                for words in commands(text):
                    key = tuple(words)
                    if key in seen:
                        continue
                    seen.add(key)
                    where = "%s:%d" % (doc, number)
                    if os.path.basename(words[0]) in not_built:
                        print("not checked (not built in this build): %s: %s" % (where, " ".join(words)))
                        continue
                    error = check(words, build, work, where)
                    checked += 1
                    if error:
                        failures += 1
                        print("FAIL: %s: %s\n      %s" % (where, " ".join(words), error))
                    else:
                        print("ok: %s: %s" % (where, " ".join(words)))
    # A change that stops the reading of the docs must not pass by checking nothing.
    if checked < 10:
        print("FAIL: only %d build/... command lines found in %s" % (checked, ", ".join(DOCS)))
        failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks the source tree's layout rules.

1. Every source file declares the namespace its folder names, so a qualified name can be read
   off a path and back: engine/** holds `engine`, platform/<backend>/ `platform::<backend>`,
   framework/a/b `corvant::plinth::a::b`, game/a/b `corvant::tessel::a::b`, grids/ `corvant::grids`
   and grids/<x>/ `corvant::<x>`, app/ `tessel_app`. A file's namespace is the one that holds most
   of its code (forward declarations of other namespaces do not count); nested `detail` namespaces
   belong to their parent.
2. No file outside platform/ includes a platform header (SDL, GL, EGL, OpenAL, emscripten).

Prints one line per violation and exits 1 when there is any.
"""
import os
import re
import sys

SOURCE_ROOTS = ["engine", "platform", "framework", "grids", "game", "app"]

# Files whose code stands in the global namespace on purpose.
GLOBAL_FILES = {
    "app/main.cpp": "the program's entry point",
    "app/web/web_main.cpp": "the browser build's entry point",
    "engine/assets/stb_image_impl.cpp": "the picture decoder's implementation unit",
    "engine/core/sanitizer.h": "a macro that says whether the build is sanitized",
    "engine/ui/stb_truetype_impl.cpp": "the font baker's implementation unit",
    "game/ingame_scene/pieces/magnet_attraction.h": "MagnetAttraction is a global type",
    "game/ingame_scene/pieces/magnet_attraction.cpp": "MagnetAttraction is a global type",
}
# Files that extend another layer's namespace, with the reason.
FOREIGN_NAMESPACE = {
    "grids/vector_extensions.h": ("corvant::plinth::utils::extensions",
                                  "the framework's vector helpers that take grid directions"),
    "grids/vector_extensions.cpp": ("corvant::plinth::utils::extensions",
                                    "the framework's vector helpers that take grid directions"),
}

PLATFORM_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](SDL2?/|SDL[_.]|GL/|GLES\d?/|EGL/|AL/|emscripten)',
                              re.M)


def expected_namespace(path):
    parts = path.split("/")[:-1]
    top = parts[0]
    if top == "engine":
        return "engine"
    if top == "platform":
        return "platform::" + parts[1] if len(parts) > 1 else "platform"
    if top == "app":
        return "tessel_app"
    if top == "framework":
        return "::".join(["corvant", "plinth"] + parts[1:])
    if top == "game":
        return "::".join(["corvant", "tessel"] + parts[1:])
    if top == "grids":
        return "corvant::grids" if len(parts) == 1 else "::".join(["corvant"] + parts[1:])
    return None


def strip_comments_and_strings(text):
    text = re.sub(r'R"(\w*)\((?:.|\n)*?\)\1"', '""', text)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*(?:.|\n)*?\*/", "", text)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(?:\\.|[^'\\\n])*'", "''", text)
    return re.sub(r"^\s*#.*$", "", text, flags=re.M)


def primary_namespace(text):
    """The namespace holding the most code characters; the file's own helpers (anonymous namespaces)
    and C-linkage blocks are left out, since they belong to no namespace of the design."""
    code = strip_comments_and_strings(text)
    weight = {}
    stack = []  # (kind, name) per open brace; kind is "ns" or "block"
    token = re.compile(r'\bnamespace\s+([A-Za-z_][\w:]*)?\s*\{|\bextern\s*""\s*\{|[{}]|[^{}\s]')
    for m in token.finditer(code):
        t = m.group(0)
        if t.startswith("namespace"):
            stack.append(("ns", m.group(1)) if m.group(1) else ("skip", ""))
        elif t.startswith("extern"):
            stack.append(("skip", ""))
        elif t == "{":
            stack.append(("block", ""))
        elif t == "}":
            if stack:
                stack.pop()
        elif not any(kind == "skip" for kind, _ in stack):
            names = [n for kind, n in stack if kind == "ns" and n]
            ns = "::".join(names)
            ns = re.sub(r"(::\w*detail)+$", "", ns)
            weight[ns] = weight.get(ns, 0) + 1
    if not weight:
        return ""
    return max(weight.items(), key=lambda kv: kv[1])[0]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems = []
    for top in SOURCE_ROOTS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                with open(os.path.join(root, path), encoding="utf-8") as f:
                    text = f.read()
                if top != "platform" and PLATFORM_INCLUDE.search(text):
                    problems.append(f"{path}: includes a platform header outside platform/")
                want = expected_namespace(path)
                if path in FOREIGN_NAMESPACE:
                    want = FOREIGN_NAMESPACE[path][0]
                have = primary_namespace(text)
                if have == "" and path in GLOBAL_FILES:
                    continue
                if have != want:
                    problems.append(f"{path}: declares namespace '{have or '(global)'}', "
                                    f"its folder names '{want}'")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} layout problem(s)")
        return 1
    print("layout: every file's namespace matches its folder; platform headers only in platform/")
    return 0


if __name__ == "__main__":
    sys.exit(main())

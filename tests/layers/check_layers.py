#!/usr/bin/env python3
"""Checks the layering of the source tree by its #include lines.

Each folder may include the project headers of the folders its table row names, and only the
platform layers may include platform headers (GTK, GDK, WebKit, GLib, libsoup ...). The system's
own code (app, channels, launcher, game, cache, controls) and the platform-independent cores
(framework, browser, os) include neither a platform header nor a platform layer; no lower layer
includes a higher one. app/main.cpp is the composition root and may include any layer.

    check_layers.py ROOT         lists every breach under ROOT, exit status 1 when there is one
    check_layers.py --self-test  checks the checker on a made-up tree
"""
import os
import re
import sys
import tempfile

# Folder -> the project folders whose headers its files may include (its own always).
ALLOWED = {
    "glib": set(),
    "framework": set(),
    "framework/headless": {"framework"},
    "framework/gtk": {"framework", "framework/gtk/tray", "glib"},
    "framework/gtk/tray": {"framework", "framework/gtk", "glib"},
    # The browser's pure rules, then the contract both windows use, its scripted twin, and the
    # WebKit browser over its rooms (what pages tell, downloads, page windows, ended pages,
    # permissions); the rooms use the rules and each other only downwards.
    "browser/rules": {"framework"},
    "browser": {"framework", "browser/rules"},
    "browser/fake": {"browser", "browser/rules", "framework"},
    "browser/webkit/page_watch": {"browser", "browser/rules", "framework", "glib"},
    "browser/webkit/page_end": {"browser/rules", "glib"},
    "browser/webkit/permissions": {"browser/rules", "browser/webkit/page_watch",
                                   "browser/webkit/page_end", "glib"},
    "browser/webkit/downloads": {"browser/rules", "browser/webkit/page_watch", "glib"},
    "browser/webkit/windows": {"browser", "browser/rules", "browser/webkit/page_watch",
                               "browser/webkit/page_end", "browser/webkit/permissions",
                               "framework", "glib"},
    "browser/webkit": {"browser", "browser/rules", "browser/webkit/page_watch",
                       "browser/webkit/downloads", "browser/webkit/windows",
                       "browser/webkit/page_end", "browser/webkit/permissions", "framework",
                       "framework/gtk", "glib"},
    "os": set(),
    "os/fakes": {"os"},
    "os/linux": {"os", "glib"},
    "os/webkit": {"os", "glib"},
    "channels": {"os"},
    "controls": {"framework"},
    "cache": {"framework", "os"},
    "game": {"framework", "browser", "browser/rules", "os", "controls", "cache"},
    "launcher": {"framework", "browser", "browser/rules", "os", "controls", "channels", "game"},
    "app": {"framework", "browser", "browser/rules", "os", "launcher", "game", "cache"},
    "demo": {"glib"},
}

# Platform header families, by the first part of the <...> path.
PLATFORM = {
    "gtk": "gtk", "gdk": "gtk", "gdk-pixbuf": "gtk", "pango": "gtk", "cairo": "gtk",
    "cairo.h": "gtk", "X11": "gtk", "webkit2": "webkit", "jsc": "webkit",
    "JavaScriptCore": "webkit", "glib.h": "glib", "glib-object.h": "glib", "glib": "glib",
    "gio": "glib", "gio-unix-2.0": "glib", "libsoup": "soup",
}
# Folder -> the platform header families its files may include.
PLATFORM_ALLOWED = {
    "glib": {"glib"},
    "framework/gtk": {"gtk", "glib"},
    "framework/gtk/tray": {"gtk", "glib"},
    "browser/webkit": {"gtk", "webkit", "glib", "soup"},
    "browser/webkit/page_watch": {"gtk", "webkit", "glib", "soup"},
    "browser/webkit/downloads": {"gtk", "webkit", "glib", "soup"},
    "browser/webkit/windows": {"gtk", "webkit", "glib", "soup"},
    "browser/webkit/page_end": {"gtk", "webkit", "glib", "soup"},
    "browser/webkit/permissions": {"gtk", "webkit", "glib", "soup"},
    "os/linux": {"glib"},
    "os/webkit": {"webkit", "glib"},
    "demo": {"glib", "soup"},
}
COMPOSITION_ROOT = "app/main.cpp"

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(relative_file):
    folder = os.path.dirname(relative_file)
    return folder if folder in ALLOWED else None


def breaches_in(root, relative_file):
    layer = layer_of(relative_file)
    if layer is None or relative_file == COMPOSITION_ROOT:
        return []
    found = []
    with open(os.path.join(root, relative_file), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, path = match.groups()
            closing = '"' if kind == '"' else ">"
            where = f"{relative_file}:{number}: {layer}/ includes {kind}{path}{closing}"
            if kind == '"':
                target = os.path.dirname(path)
                if target in ALLOWED and target != layer and target not in ALLOWED[layer]:
                    found.append(f"{where}, a layer it may not use")
            else:
                family = PLATFORM.get(path.split("/")[0])
                if family and family not in PLATFORM_ALLOWED.get(layer, set()):
                    found.append(f"{where}, a platform header outside the platform layers")
    return found


# Circles of the table left as they are, each with its reason. The GTK backend makes the tray
# icon, and the tray icon uses the backend's owning pointers and picture cache; both are one
# library.
KNOWN_CIRCLES = {"framework/gtk", "framework/gtk/tray"}


def circles(table):
    """The folders of the table that can reach themselves through its rows."""
    def reaches(start):
        seen, todo = set(), list(table.get(start, ()))
        while todo:
            folder = todo.pop()
            if folder not in seen:
                seen.add(folder)
                todo += table.get(folder, ())
        return seen
    return sorted(folder for folder in table if folder in reaches(folder))


def unlisted(root):
    """Source folders below a layer of the table that have no row of their own."""
    found = []
    for folder in sorted(ALLOWED):
        for parent, children, names in os.walk(os.path.join(root, folder)):
            children[:] = [c for c in children if os.path.join(os.path.relpath(parent, root), c)
                           .replace(os.sep, "/").lstrip("./") not in ALLOWED]
            relative = os.path.relpath(parent, root).replace(os.sep, "/")
            if relative not in ALLOWED and any(n.endswith((".h", ".cpp")) for n in names):
                found.append(f"{relative}/: a source folder with no row in the layer table")
    return sorted(set(found))


def check(root):
    found = [f"{folder}/: may include itself through the layer table" for folder in
             circles(ALLOWED) if folder not in KNOWN_CIRCLES]
    found += unlisted(root)
    for folder in sorted(ALLOWED):
        directory = os.path.join(root, folder)
        if not os.path.isdir(directory):
            continue
        for name in sorted(os.listdir(directory)):
            if name.endswith((".h", ".cpp")):
                found += breaches_in(root, f"{folder}/{name}")
    return found


def self_test():
    # (file, line it holds, whether that is a breach)
    cases = [
        ("framework/form.cpp", '#include "launcher/enter_form.h"', True),
        ("framework/form.cpp", '#include "framework/gtk/gtk_backend.h"', True),
        ("framework/form.cpp", "#include <gtk/gtk.h>", True),
        ("framework/form.cpp", '#include "framework/control.h"', False),
        ("game/game_form.cpp", "#include <webkit2/webkit2.h>", True),
        ("game/game_form.cpp", '#  include "framework/gtk/form_peer.h"', True),
        ("game/game_form.cpp", '#include "launcher/enter_form.h"', True),
        ("game/game_form.cpp", '#include "cache/clean_cache.h"', False),
        ("launcher/enter_form.h", "#include <glib.h>", True),
        ("launcher/enter_form.h", '#include "game/game_form.h"', False),
        ("channels/channel_table.cpp", '#include "browser/embedded_browser.h"', True),
        ("os/platform.h", '#include "os/linux/linux_shell.h"', True),
        ("os/linux/linux_shell.cpp", "#include <gio/gio.h>", False),
        ("os/linux/linux_shell.cpp", "#include <gtk/gtk.h>", True),
        ("browser/webkit/webkit_browser.cpp", '#include "framework/gtk/gtk_owned.h"', False),
        ("glib/owned.h", '#include "framework/form.h"', True),
        ("app/main.cpp", '#include "framework/gtk/gtk_backend.h"', False),
        ("app/startup.cpp", '#include "framework/gtk/gtk_backend.h"', True),
        ("tests/unit/x_test.cpp", "#include <gtk/gtk.h>", False),
        ("browser/rules/window_features.cpp", '#include "browser/embedded_browser.h"', True),
        ("browser/embedded_browser.h", '#include "browser/rules/referrer_policy.h"', False),
        ("browser/rules/trim.h", "#include <glib.h>", True),
        ("browser/webkit/page_watch/site_of.cpp", '#include "browser/webkit/webkit_browser.h"',
         True),
        ("browser/webkit/windows/popup_windows.cpp",
         '#include "browser/webkit/page_watch/gesture_log.h"', False),
        ("browser/webkit/page_end/page_notice.cpp", "#include <gtk/gtk.h>", False),
        ("browser/webkit/extra/thing.cpp", "#include <gtk/gtk.h>", True),
    ]
    failures = 0
    for relative_file, line, breach in cases:
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, os.path.dirname(relative_file)))
            with open(os.path.join(root, relative_file), "w", encoding="utf-8") as source:
                source.write("#pragma once\n#include <string>\n" + line + "\n")
            found = check(root)
            if bool(found) != breach:
                failures += 1
                print(f"FAIL {relative_file}: {line!r}: expected {'a' if breach else 'no'} "
                      f"breach, got {found}")
    circle = {"a": {"b"}, "b": {"c"}, "c": {"a"}, "d": {"a"}}
    if circles(circle) != ["a", "b", "c"]:
        failures += 1
        print(f"FAIL circles({circle}) gave {circles(circle)}")
    if set(circles(ALLOWED)) - KNOWN_CIRCLES:
        failures += 1
        print(f"FAIL the layer table has a circle through {circles(ALLOWED)}")
    print(f"{len(cases) - failures} of {len(cases)} cases as expected")
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = check(argv[1])
    for breach in found:
        print(breach)
    print(f"{len(found)} layering breaches")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
"""Reads an application's open popup menus over the AT-SPI bus, as a screen
reader reviewing the tree does: down from the application's root to each popup
menu among its children and to that menu's items, and up again from each item.

Usage: atspi_menus.py PID prints one JSON object: "found" (the application is
on the bus) and "menus", each with its name, "upToRoot" (its parent is the
application's root and lists it at the index it gives) and its items (name,
role, visible, "upToMenu": the item's parent is the menu and lists it at its
index).

atspi_menus.py PID --watch listens as a screen reader does: prints "ready"
once listening, then "add" or "remove" each time the application's root says
a popup menu joined or left its children, until it is ended.

Run it with Debian's python3 (python3-pyatspi), on the display and session bus
of the application.
"""
import json
import sys

import pyatspi


def lists_at_own_index(parent, child):
    index = child.getIndexInParent()
    return parent is not None and 0 <= index < parent.childCount and parent[index] == child


def watch(pid):
    def heard(event):
        try:
            root = event.source
            if root.getRole() != pyatspi.ROLE_APPLICATION or root.get_process_id() != pid:
                return
            child = event.any_data
            if child is None or child.getRole() != pyatspi.ROLE_POPUP_MENU:
                return
        except Exception:  # an object gone meanwhile
            return
        print(event.type.split(":")[-1], flush=True)

    # A reader listens to state changes too; Qt's bridge sends a child's
    # removal only to such a listener.
    pyatspi.Registry.registerEventListener(heard, "object:children-changed", "object:state-changed:showing")
    print("ready", flush=True)
    pyatspi.Registry.start()


def main():
    pid = int(sys.argv[1])
    if sys.argv[2:] == ["--watch"]:
        watch(pid)
        return
    desktop = pyatspi.Registry.getDesktop(0)
    app = None
    for i in range(desktop.childCount):
        candidate = desktop[i]
        if candidate is not None and candidate.get_process_id() == pid:
            app = candidate
            break
    out = {"found": app is not None, "menus": []}
    if app is not None:
        for i in range(app.childCount):
            menu = app[i]
            if menu is None or menu.getRole() != pyatspi.ROLE_POPUP_MENU:
                continue
            items = []
            for k in range(menu.childCount):
                item = menu[k]
                items.append({
                    "name": item.name,
                    "role": item.getRoleName(),
                    "visible": item.getState().contains(pyatspi.STATE_VISIBLE),
                    "upToMenu": item.parent == menu and item.parent.parent == app and lists_at_own_index(menu, item),
                })
            out["menus"].append({
                "name": menu.name,
                "upToRoot": menu.parent == app and lists_at_own_index(app, menu),
                "items": items,
            })
    print(json.dumps(out, ensure_ascii=False))


if __name__ == "__main__":
    main()

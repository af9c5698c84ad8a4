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

atspi_menus.py PID --reader is a screen reader on a table: it listens to the
focus and to notifications as a reader does and holds the objects it is told of, and answers one
JSON line for each command line it reads, until its input ends:
  table NAME       finds the table of that name: "found", "rows", "columns"
  read FIRST COUNT reads the name of every cell of those rows, keeping each
                   object, as a reader that read them does: "cells" read
  told             the objects told focused since last asked, in order, each
                   with its "name", "role" and "path" as read when told: "told"
  hold             holds the last object told focused: its "name" and "path"
  held             asks each object held for its name and its place again (past
                   any cache): "held", each with the "path", the "name" it had
                   when held, whether it still "answers", the "name" it gives
                   and "why" it did not answer
  notices          the notifications a reader presented since last asked (an
                   object of the notification role saying it shows), in
                   order, each with its "name" and the name of the object it
                   came "from" (its parent): "notices"
The application's objects are read without the cache of the client library, so
that an object gone cannot answer from it.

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


def find_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        candidate = desktop[i]
        if candidate is not None and candidate.get_process_id() == pid:
            return candidate
    return None


def find_table(app, name):
    """The first shown table named name, breadth first; the insides of tables
    and of what is not shown (the program's hidden forms and tabs, most of
    its tree) are not searched."""
    queue = [app]
    while queue:
        node = queue.pop(0)
        try:
            if node is not app and not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            role = node.getRole()
            if role == pyatspi.ROLE_TABLE:
                if node.name == name:
                    return node
                continue
            queue.extend(node[i] for i in range(node.childCount))
        except Exception:  # an object gone meanwhile
            continue
    return None


def answer(obj):
    """What an object says when asked again, past any cache: (answers, name, why it did not)."""
    try:
        obj.clear_cache()
        name = obj.name
        index = obj.getIndexInParent()
        return index >= 0, name, "" if index >= 0 else "no place in its parent"
    except Exception as e:
        return False, None, "%s: %s" % (type(e).__name__, e)


def reader(pid):
    from gi.repository import Atspi, GLib

    # A call the program answers late (a refresh on a busy machine holds its
    # window for a second or more) is waited for, not taken as a hung
    # program after libatspi's 0.8 s.
    Atspi.set_timeout(30000, 30000)

    state = {"app": None, "table": None, "told": [], "last": None, "held": [], "read": [], "notices": []}

    def heard(event):
        if not event.detail1:
            return
        try:
            source = event.source
            if source.get_process_id() != pid:
                return
            state["last"] = source
            state["told"].append({"name": source.name, "role": source.getRoleName(), "path": source.path})
        except Exception:  # an object gone meanwhile
            return

    def noticed(event):
        if not event.detail1:
            return
        try:
            source = event.source
            # Its name as it is now: one object may tell one thing after another.
            source.clear_cache()
            if source.get_process_id() != pid or source.getRole() != pyatspi.ROLE_NOTIFICATION:
                return
            parent = source.parent
            state["notices"].append({"name": source.name, "from": parent.name if parent is not None else None})
        except Exception:  # an object gone meanwhile
            return

    def command(words):
        if words[0] == "table":
            app = state["app"] = state["app"] or find_app(pid)
            if app is None:
                return {"found": False}
            # The walk to the table through the program's many forms may use
            # what the bus keeps (roles, names, children), fresh for each walk;
            # what is read afterwards is asked anew each time.
            app.clear_cache()
            app.set_cache_mask(Atspi.Cache.DEFAULT)
            table = state["table"] = find_table(app, " ".join(words[1:]))
            app.set_cache_mask(Atspi.Cache.NONE)
            if table is None:
                return {"found": False}
            cells = table.queryTable()
            return {"found": True, "rows": cells.nRows, "columns": cells.nColumns}
        if words[0] == "read":
            cells = state["table"].queryTable()
            first, count = int(words[1]), int(words[2])
            read = 0
            for row in range(first, min(first + count, cells.nRows)):
                for column in range(cells.nColumns):
                    cell = cells.getAccessibleAt(row, column)
                    if cell is not None and cell.name is not None:
                        state["read"].append(cell)
                        read += 1
            return {"cells": read}
        if words[0] == "told":
            told, state["told"] = state["told"], []
            return {"told": told}
        if words[0] == "hold":
            last = state["last"]
            if last is None:
                return {"name": None}
            answers, name, why = answer(last)
            state["held"].append((last, name))
            return {"name": name, "path": last.path}
        if words[0] == "notices":
            notices, state["notices"] = state["notices"], []
            return {"notices": notices}
        if words[0] == "held":
            out = []
            for obj, then in state["held"]:
                answers, name, why = answer(obj)
                out.append({"path": obj.path, "then": then, "answers": answers, "name": name, "why": why})
            return {"held": out}
        return {"error": "unknown command " + words[0]}

    def on_input(channel, condition):
        line = sys.stdin.readline()
        if not line:
            pyatspi.Registry.stop()
            return False
        try:
            reply = command(line.split())
        except Exception as e:  # said, so that the test can tell why
            reply = {"error": "%s: %s" % (type(e).__name__, e)}
        print(json.dumps(reply, ensure_ascii=False), flush=True)
        return True

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(noticed, "object:state-changed:showing")
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, on_input)
    print("ready", flush=True)
    pyatspi.Registry.start()


def main():
    pid = int(sys.argv[1])
    if sys.argv[2:] == ["--watch"]:
        watch(pid)
        return
    if sys.argv[2:] == ["--reader"]:
        reader(pid)
        return
    app = find_app(pid)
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

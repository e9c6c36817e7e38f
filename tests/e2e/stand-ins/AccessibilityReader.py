#!/usr/bin/python3
# What a screen reader reads of a program on the accessibility bus, one JSON
# object a line on standard output.
#   AccessibilityReader.py tree PID    every object of the program's windows
#   AccessibilityReader.py focus PID   each focus gained, as it comes, after "ready"
#   AccessibilityReader.py press PID ROLE NAME   the object's "Press" action, done
import json
import sys

import pyatspi


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def names(values):
    return sorted(value.value_nick for value in values)


def describe(obj, depth=0):
    actions = []
    try:
        action = obj.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    relations = []
    for relation in obj.getRelationSet():
        targets = [relation.getTarget(i).name for i in range(relation.getNTargets())]
        relations.append({"type": relation.getRelationType().value_nick, "targets": targets})
    text = None
    try:
        content = obj.queryText()
        text = content.getText(0, content.characterCount)
    except NotImplementedError:
        pass
    parent = obj.parent
    return {
        "depth": depth,
        "role": obj.getRoleName(),
        "name": obj.name,
        "description": obj.description,
        "states": names(obj.getState().getStates()),
        "actions": actions,
        "relations": relations,
        "text": text,
        "parent": parent.name if parent is not None else None,
        "parentRole": parent.getRoleName() if parent is not None else None,
    }


def tree(obj, depth=0):
    print(json.dumps(describe(obj, depth), ensure_ascii=False))
    for child in obj:
        if child is not None:
            tree(child, depth + 1)


def find(obj, role, name):
    if obj.getRoleName() == role and obj.name == name:
        return obj
    for child in obj:
        found = find(child, role, name) if child is not None else None
        if found is not None:
            return found
    return None


def press(app, role, name):
    for window in app:
        found = find(window, role, name)
        if found is not None:
            action = found.queryAction()
            for i in range(action.nActions):
                if action.getName(i) == "Press":
                    return action.doAction(i)
    return False


def main():
    mode, pid = sys.argv[1], int(sys.argv[2])
    if mode == "press":
        app = application(pid)
        sys.exit(0 if app is not None and press(app, sys.argv[3], sys.argv[4]) else 3)
    if mode == "tree":
        app = application(pid)
        if app is None:
            sys.exit(2)
        for window in app:
            tree(window)
        sys.stdout.flush()
        return

    def focused(event):
        if event.detail1 != 1:
            return
        try:
            if event.source.get_process_id() != pid:
                return
            print(json.dumps(describe(event.source), ensure_ascii=False), flush=True)
        except Exception as error:
            print(json.dumps({"error": str(error)}), flush=True)

    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    print(json.dumps({"ready": True}), flush=True)
    pyatspi.Registry.start()


main()

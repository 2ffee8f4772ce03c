#!/usr/bin/env python3
"""reference_import.py REFERENCE SOURCES: derives from the editor-saved missions of the reference
folder what the map sources take from them, and writes it to SOURCES/reference/<map>.json:

- "bridges": every Bridge block the editor's missions of the map hold, as the editor placed it
  (model, position, heading). Where several missions place a bridge at one spot (closer than
  BRIDGE_SAME_SPOT), the first mission in name order gives it, so that no two bridges stand in
  each other.
- "charts": the taxi chart of each airfield of the map source that has a real runway within
  CHART_REACH of its reference point (the nearest one), in map coordinates, one [type, x, z] per
  point (0 parking, 1 taxi, 2 runway).

The template builder reads these files beside the hand-made sources; run this again when the
reference changes, then rebuild the templates."""

import json
import os
import sys

import editor_files

BRIDGE_SAME_SPOT = 5.0  # metres
CHART_REACH = 2500.0    # metres


def bridges_of(missions):
    kept = []
    for _, text in missions:
        for bridge in editor_files.bridges(text):
            if not any(abs(bridge["x"] - k["x"]) < BRIDGE_SAME_SPOT and
                       ((bridge["x"] - k["x"]) ** 2 + (bridge["z"] - k["z"]) ** 2) ** 0.5 < BRIDGE_SAME_SPOT
                       for k in kept):
                kept.append(bridge)
    return kept


def charts_of(missions, airfields):
    real = [chart for _, text in missions for chart in editor_files.charts(text)
            if editor_files.runway(chart["chart"])]
    result = {}
    for field in airfields:
        at = (field["x"], field["z"])
        nearest = None
        for chart in real:
            distance = editor_files.segment_distance(at, *editor_files.runway(chart["chart"]))
            if distance <= CHART_REACH and (nearest is None or distance < nearest[0]):
                nearest = (distance, chart)
        if nearest:
            result[field["name"]] = nearest[1]["chart"]
    return result


def write_reference(path, map_name, bridges, charts):
    lines = ["{",
             '  "comment": "' + map_name + ': derived by tools/reference_import from the editor-saved '
             'missions of the map; do not edit, run the import again.",',
             '  "bridges": [']
    lines += [",\n".join('    {"model": "%s", "x": %.3f, "z": %.3f, "y": %.3f, "yaw": %.2f}' %
                         (b["model"], b["x"], b["z"], b["y"], b["yaw"]) for b in bridges)]
    lines += ["  ],", '  "charts": {']
    lines += [",\n".join('    %s: [%s]' % (json.dumps(name), ", ".join("[%d, %.2f, %.2f]" % tuple(m) for m in marks))
                         for name, marks in charts.items())]
    lines += ["  }", "}"]
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(line for line in lines if line) + "\n")


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: reference_import.py REFERENCE SOURCES\n")
        return 2
    reference, sources = argv[1], argv[2]
    by_map = {}
    for path in editor_files.mission_files(reference):
        with open(path, encoding="latin-1") as f:
            text = f.read()
        map_name = editor_files.mission_map(text)
        if map_name:
            by_map.setdefault(map_name, []).append((path, text))
    os.makedirs(os.path.join(sources, "reference"), exist_ok=True)
    for name in sorted(os.listdir(sources)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(sources, name)) as f:
            source = json.load(f)
        missions = by_map.get(source["map"], [])
        bridges = bridges_of(missions)
        charts = charts_of(missions, source.get("airfields", []))
        write_reference(os.path.join(sources, "reference", name), source["map"], bridges, charts)
        print("%s: %d bridges, %d charts from %d missions" % (name, len(bridges), len(charts), len(missions)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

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

The template builder reads these files beside the hand-made sources. The tool also lays the routes
of the sources' vehicle columns and trains onto the map's road and rail network (the reference's
geo/routes.tsv): between two route points that one road or railway holds, the network's own points
come in, so that every unit and waypoint of a column stands on its road or rail. It rewrites only
those routes of SOURCES/<map>.json; a route already on the network stays as it is.

A bridge target of a source (an objective site of type "bridge", where the generator puts a pontoon
bridge) that stands within BRIDGE_CLEARANCE of one of the map's bridges (an editor's Bridge block or
a bridge of the geography) moves PONTOON_ASIDE beside it, across the bridge's heading (along the
river), to the side farther from any other bridge: the pontoon then spans the same river beside
the standing bridge instead of inside it.

A vehicle column's site (an objective site of type "vehicles") faces along its road: its heading
points from the road's point COLUMN_LENGTH behind it (away from the column's goal) to the site, so
that the column's vehicles, which stand in a line behind the site, stand on the road.

Run it again when the reference or a source's columns change, then rebuild the templates."""

import json
import math
import os
import re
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


ROUTE_NETWORK = {"vehicles": "road", "train": "rail"}
ROUTE_POINTS_PER_LINE = 6
# A way along the network that is much longer than the straight leg is another road's loop, not
# the leg's: the leg keeps its two points.
DETOUR_FACTOR = 1.5
DETOUR_ALLOWANCE = 300.0


def on_network(route, grid):
    """The route with the network's points between each two of its points that one polyline holds."""
    result = [route[0]]
    for a, b in zip(route, route[1:]):
        way = grid.path_between(tuple(a[:2]), tuple(b[:2]))
        straight = math.hypot(b[0] - a[0], b[1] - a[1])
        if way and way[0] <= DETOUR_FACTOR * straight + DETOUR_ALLOWANCE:
            result += [[round(x), round(z)] for x, z in way[1]]
        result.append(b)
    return result


def route_text(route, indent):
    rows = [", ".join("[%s]" % ", ".join(str(v) for v in point) for point in route[i:i + ROUTE_POINTS_PER_LINE])
            for i in range(0, len(route), ROUTE_POINTS_PER_LINE)]
    return "[\n" + ",\n".join(indent + "  " + row for row in rows) + "\n" + indent + "]"


def lay_columns_on_network(text, source, geo):
    """The source text with its vehicle and train routes on the network; the rest of it unchanged."""
    grids = {kind: editor_files.SegmentGrid(editor_files.network(geo, source["map"], kind))
             for kind in set(ROUTE_NETWORK.values())}
    columns = [column for period in source["periods"].values()
               for side in period.get("columns", {}).values() for column in side]
    pieces = []
    kept = 0
    for column, found in zip(columns, re.finditer(r'( *)"route": \[', text)):
        start = found.end() - 1
        depth = 0
        for end in range(start, len(text)):
            depth += {"[": 1, "]": -1}.get(text[end], 0)
            if depth == 0:
                break
        network = ROUTE_NETWORK.get(column["kind"])
        if network is None:
            continue
        laid = on_network(column["route"], grids[network])
        if laid != column["route"]:
            pieces.append(text[kept:start] + route_text(laid, found.group(1)))
            kept = end + 1
    return "".join(pieces) + text[kept:]


BRIDGE_CLEARANCE = 30.0  # metres
PONTOON_ASIDE = 60.0


def clear_of_bridges(site, bridges):
    """The site moved beside the bridge it stands in, or None when it stands in none."""
    x, z = site["x"], site["z"]
    inside = [b for b in bridges if math.hypot(b[0] - x, b[1] - z) < BRIDGE_CLEARANCE]
    if not inside:
        return None
    bridge = min(inside, key=lambda b: math.hypot(b[0] - x, b[1] - z))
    across = math.radians(bridge[2] + 90.0)
    sides = [(x + sign * PONTOON_ASIDE * math.cos(across), z + sign * PONTOON_ASIDE * math.sin(across))
             for sign in (1, -1)]
    best = max(sides, key=lambda p: min(math.hypot(b[0] - p[0], b[1] - p[1]) for b in bridges))
    return {"x": round(best[0]), "z": round(best[1])}


def move_bridge_targets(text, source, bridges):
    """The source text with its bridge targets clear of the map's bridges; the rest unchanged."""
    def moved(found):
        block = found.group(0)
        for site in re.finditer(r'\{"x": (-?[\d.]+), "z": (-?[\d.]+)', block):
            place = clear_of_bridges({"x": float(site.group(1)), "z": float(site.group(2))}, bridges)
            if place:
                block = block.replace(site.group(0), '{"x": %d, "z": %d' % (place["x"], place["z"]))
        return block
    return re.sub(r'"bridge": \{.*?\n\s*\}', moved, text, flags=re.S)


COLUMN_LENGTH = 100.0  # metres: how far behind its site a column's last vehicle stands


def heading(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])) % 360.0


def face_roads(text, roads):
    """The source text with each vehicle column's site facing along its road."""
    def faced(found):
        block = found.group(0)
        for site in re.finditer(r'\{"x": (-?[\d.]+), "z": (-?[\d.]+), "yaw": (-?[\d.]+), "to": \[(-?[\d.]+), (-?[\d.]+)\]', block):
            at = (float(site.group(1)), float(site.group(2)))
            goal = (float(site.group(4)), float(site.group(5)))
            behind = editor_files.point_along(roads, at, COLUMN_LENGTH, goal)
            if behind is None:
                continue
            yaw = "%.1f" % heading(behind, at)
            block = block.replace(site.group(0), site.group(0).replace('"yaw": %s' % site.group(3), '"yaw": %s' % yaw))
        return block
    return re.sub(r'"vehicles": \{.*?\n\s*\}', faced, text, flags=re.S)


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
    geo = os.path.join(reference, "geo")
    for name in sorted(os.listdir(sources)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(sources, name)) as f:
            text = f.read()
        source = json.loads(text)
        missions = by_map.get(source["map"], [])
        bridges = bridges_of(missions)
        laid = lay_columns_on_network(text, source, geo)
        standing = [(b["x"], b["z"], b["yaw"]) for b in bridges] + editor_files.geo_bridges(geo, source["map"])
        laid = move_bridge_targets(laid, source, standing)
        laid = face_roads(laid, editor_files.SegmentGrid(editor_files.network(geo, source["map"], "road")))
        if laid != text:
            with open(os.path.join(sources, name), "w", newline="\n") as f:
                f.write(laid)
        charts = charts_of(missions, source.get("airfields", []))
        write_reference(os.path.join(sources, "reference", name), source["map"], bridges, charts)
        print("%s: %d bridges, %d charts from %d missions" % (name, len(bridges), len(charts), len(missions)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

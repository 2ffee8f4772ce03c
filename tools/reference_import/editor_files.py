"""Reading what the editor-saved missions and the map geography of a reference folder hold."""

import csv
import math
import os
import re

# The landscape folder of a mission's HMap names its map ("LANDSCAPE_Stalin_a": Stalingrad); the map
# sources use these map names. Missions on other landscapes (test maps) describe none of them.
MAP_OF_LANDSCAPE = {
    "moscow": "Moscow",
    "stalin": "Stalingrad",
    "kuban": "Kuban",
    "rheinland": "Rhineland",
    "arras": "Arras",
}

_FIELD = re.compile(r'^\s*(\w+)\s*=\s*"?([^";]*)"?;\s*$')


def mission_files(reference):
    """Every editor-saved mission under the reference folder, in name order."""
    found = []
    for folder, _, names in os.walk(reference):
        found += [os.path.join(folder, n) for n in names if n.lower().endswith(".mission")]
    return sorted(found)


def mission_map(text):
    """The map a mission text is made on, or None for a map that no source describes."""
    landscape = re.search(r'HMap\s*=\s*"graphics\\LANDSCAPE_([A-Za-z]+)', text)
    if not landscape:
        return None
    return MAP_OF_LANDSCAPE.get(landscape.group(1).lower())


def blocks(text, type_name):
    """The top-level fields and the lines of every block of `type_name`, at any depth."""
    lines = text.splitlines()
    result = []
    i = 0
    while i < len(lines):
        if lines[i].strip() == type_name and i + 1 < len(lines) and lines[i + 1].strip() == "{":
            depth = 0
            body = []
            j = i + 1
            while j < len(lines):
                depth += lines[j].count("{") - lines[j].count("}")
                body.append(lines[j])
                if depth == 0:
                    break
                j += 1
            fields = {}
            nested = 0
            for line in body[1:-1]:
                if nested == 0:
                    m = _FIELD.match(line)
                    if m and m.group(1) not in fields:
                        fields[m.group(1)] = m.group(2)
                nested += line.count("{") - line.count("}")
            result.append((fields, body))
            i = j + 1
        else:
            i += 1
    return result


def model_stem(path):
    return re.split(r"[\\/]", path)[-1].rsplit(".", 1)[0]


def bridges(text):
    """The Bridge blocks of a mission: model stem and pose."""
    found = []
    for fields, _ in blocks(text, "Bridge"):
        found.append({
            "model": model_stem(fields["Model"]),
            "x": float(fields["XPos"]),
            "z": float(fields["ZPos"]),
            "y": float(fields["YPos"]),
            "yaw": float(fields["YOri"]),
        })
    return found


def charts(text):
    """The Airfield blocks that carry a taxi chart: name, pose and the chart in map coordinates
    ([type, x, z]); the chart's X runs along the field's heading and its Y to the right."""
    found = []
    for fields, body in blocks(text, "Airfield"):
        points = re.findall(r"Type\s*=\s*(\d+);\s*X\s*=\s*([-\d.eE]+);\s*Y\s*=\s*([-\d.eE]+);", "\n".join(body))
        if not points:
            continue
        x0, z0, yaw = float(fields["XPos"]), float(fields["ZPos"]), float(fields["YOri"])
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        marks = []
        for kind, along, right in points:
            along, right = float(along), float(right)
            marks.append([int(kind), x0 + along * c - right * s, z0 + along * s + right * c])
        found.append({"name": fields.get("Name", ""), "x": x0, "z": z0, "yaw": yaw, "chart": marks})
    return found


def runway(chart):
    """The first two runway points of a chart, or None."""
    ends = [(m[1], m[2]) for m in chart if m[0] == 2]
    return (ends[0], ends[1]) if len(ends) >= 2 else None


def segment_distance(p, a, b):
    ax, az = a
    bx, bz = b
    dx, dz = bx - ax, bz - az
    length2 = dx * dx + dz * dz
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - az) * dz) / length2))
    return math.hypot(p[0] - ax - t * dx, p[1] - az - t * dz)


def network(geo, map_name, kind):
    """The map's road or rail network from the geography's routes: a list of polylines, each a list
    of (x, z, bridge_to_next)."""
    lines = {}
    with open(os.path.join(geo, "routes.tsv"), newline="") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            if row["map"] == map_name and row["kind"] == kind:
                lines.setdefault(row["route_id"], []).append(
                    (int(row["point_order"]), float(row["x"]), float(row["z"]), row["bridge_to_next"] == "1"))
    return [[(x, z, b) for _, x, z, b in sorted(points)] for points in lines.values()]


class SegmentGrid:
    """The segments of a network in square cells, for nearest-segment queries."""

    def __init__(self, polylines, cell=500.0):
        self.cell = cell
        self.cells = {}
        self.lines = polylines
        for number, line in enumerate(polylines):
            for k, ((ax, az, bridge), (bx, bz, _)) in enumerate(zip(line, line[1:])):
                segment = ((ax, az), (bx, bz), bridge, number, k)
                for cx in range(int(min(ax, bx) // cell), int(max(ax, bx) // cell) + 1):
                    for cz in range(int(min(az, bz) // cell), int(max(az, bz) // cell) + 1):
                        self.cells.setdefault((cx, cz), []).append(segment)

    def near(self, p, radius):
        """The segments that may lie within `radius` of p."""
        r = int(radius // self.cell) + 1
        cx, cz = int(p[0] // self.cell), int(p[1] // self.cell)
        seen = set()
        for i in range(cx - r, cx + r + 1):
            for j in range(cz - r, cz + r + 1):
                for segment in self.cells.get((i, j), ()):
                    if id(segment) not in seen:
                        seen.add(id(segment))
                        yield segment

    def nearest(self, p, radius=2000.0):
        """(distance, point on the network) of the nearest segment within `radius`, or None."""
        found = self.nearest_segment(p, radius)
        return (found[0], found[1]) if found else None

    def nearest_segment(self, p, radius=2000.0):
        """(distance, point on the network, polyline number, segment number, share along the
        segment) of the nearest segment within `radius`, or None."""
        best = None
        for a, b, _, number, k in self.near(p, radius):
            d = segment_distance(p, a, b)
            if best is None or d < best[0]:
                dx, dz = b[0] - a[0], b[1] - a[1]
                length2 = dx * dx + dz * dz
                t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / length2))
                best = (d, (a[0] + t * dx, a[1] + t * dz), number, k, t)
        return best

    def positions(self, p, tolerance):
        """Where p lies on the network: (polyline number, position along it) for every segment
        within `tolerance`; the position is the segment number plus the share along it."""
        found = []
        for a, b, _, number, k in self.near(p, tolerance):
            if segment_distance(p, a, b) <= tolerance:
                dx, dz = b[0] - a[0], b[1] - a[1]
                length2 = dx * dx + dz * dz
                t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / length2))
                found.append((number, k + t))
        return found

    def path_between(self, a, b, tolerance=3.0):
        """The network's points strictly between a and b along one polyline that holds both (the
        shortest such way), or None when no polyline holds both."""
        best = None
        for number, sa in self.positions(a, tolerance):
            for other, sb in self.positions(b, tolerance):
                if other != number:
                    continue
                line = self.lines[number]
                if sa <= sb:
                    inner = [i for i in range(int(math.floor(sa)) + 1, int(math.ceil(sb))) if sa < i < sb]
                else:
                    inner = [i for i in range(int(math.ceil(sa)) - 1, int(math.floor(sb)), -1) if sb < i < sa]
                points = [(line[i][0], line[i][1]) for i in inner]
                way = [a] + points + [b]
                length = sum(math.hypot(q[0] - p[0], q[1] - p[1]) for p, q in zip(way, way[1:]))
                if best is None or length < best[0]:
                    best = (length, points)
        return best


def geo_bridges(geo, map_name):
    """The bridges of the map's road and rail network in the geography: (x, z, heading)."""
    found = []
    with open(os.path.join(geo, "places.tsv"), newline="") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            if row["map"] == map_name and row["kind"] == "bridge":
                found.append((float(row["x"]), float(row["z"]), float(row["heading_deg"] or 0)))
    return found


def point_along(grid, p, distance, away_from):
    """The network point `distance` metres from p along the polyline p lies on, in the direction
    that leads away from `away_from` (the other direction where that one ends sooner), or None
    when p lies on no polyline."""
    found = grid.nearest_segment(p, 50.0)
    if not found:
        return None
    _, _, number, k, t = found
    line = grid.lines[number]
    ends = []
    for step in (1, -1):
        # Walk from p's spot on segment k in one direction, point by point.
        here = (line[k][0] + t * (line[k + 1][0] - line[k][0]), line[k][1] + t * (line[k + 1][1] - line[k][1]))
        i = k + 1 if step == 1 else k
        left = distance
        while 0 <= i < len(line):
            nxt = (line[i][0], line[i][1])
            d = math.hypot(nxt[0] - here[0], nxt[1] - here[1])
            if d >= left:
                f = left / d if d else 0.0
                here = (here[0] + f * (nxt[0] - here[0]), here[1] + f * (nxt[1] - here[1]))
                left = 0.0
                break
            left -= d
            here = nxt
            i += step
        ends.append((left, here))
    far = [e for e in ends if e[0] == 0.0] or ends
    return max(far, key=lambda e: math.hypot(e[1][0] - away_from[0], e[1][1] - away_from[1]))[1]

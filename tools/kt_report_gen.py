#!/usr/bin/env python3
"""Writes two synthetic KT turn reports of one Orvane game for benchmarks.

    kt_report_gen.py --planets 30000 --out DIR [--game bench] [--turn 5]

DIR receives turn000.rep (every planet listed under its number, which fixes
the store's record numbers) and turnNNN.rep (the same galaxy some turns
later: owned planets named, owners changed, some planets of races seen only
as unidentified, so that the store remembers them). Every section is
filled, in the order in which the converter's searches expect them:
broadcast, players, ship types, battles, bombings, the text map with
unidentified groups, incoming groups, routes, ships in production, planet
lists (own, other races', uninhabited, unidentified) and group tables.
Races, groups, battles and the other tables grow with the planet count.
The same arguments always give the same bytes. Lines end with CR LF.
"""

import argparse
import os
import random

MAX_PLANETS = 30998
OWN_RACE = "Mutants"
FRAME = "-" * 80
SHIP_TYPES = ["Drone", "Scout", "Cruiser", "Freighter", "Battleship",
              "Lancer", "Hauler", "Guard"]
SYLLABLES = ["ka", "ve", "lo", "mi", "ra", "tu", "ne", "so", "di", "ar",
             "el", "or", "un", "ix", "ba", "qu"]


class Planet:
    def __init__(self, number, x, y, owner):
        self.number = number
        self.x = x  # as the report prints it, the same every turn
        self.y = y
        self.owner = owner  # a race, "Uninhabited" or "Unidentified"
        self.name = str(number)
        self.size = 0.0
        self.population = 0.0
        self.industry = 0.0
        self.resources = 0.0
        self.production = "Drone"


class Galaxy:
    """The game's state at one turn; `advance` moves it on."""

    def __init__(self, planet_count, rng):
        self.rng = rng
        self.size = max(40, int((planet_count ** 0.5) * 10))
        self.races = ["Race%04d" % n
                      for n in range(1, max(3, planet_count // 100) + 1)]
        self.planets = []
        seen = set()
        for number in range(1, planet_count + 1):
            while True:
                x = "%.2f" % (rng.randrange(self.size * 100) / 100)
                y = "%.2f" % (rng.randrange(self.size * 100) / 100)
                if (x, y) not in seen:
                    seen.add((x, y))
                    break
            self.planets.append(Planet(number, x, y, self.pick_owner()))
        for planet in self.planets:
            self.fill_details(planet)

    def pick_owner(self):
        draw = self.rng.random()
        if draw < 0.03:
            return OWN_RACE
        if draw < 0.40:
            return self.rng.choice(self.races)
        if draw < 0.65:
            return "Uninhabited"
        return "Unidentified"

    def fill_details(self, planet):
        rng = self.rng
        planet.size = rng.randrange(100, 25000) / 100
        planet.resources = rng.randrange(1, 1000) / 100
        if planet.owner in ("Uninhabited", "Unidentified"):
            planet.population = planet.industry = 0.0
        else:
            planet.population = rng.randrange(
                0, int(planet.size * 100) + 1) / 100
            planet.industry = rng.randrange(
                0, int(planet.population * 100) + 1) / 100
        planet.production = rng.choice(SHIP_TYPES + ["Capital", "Materials"])

    def planet_name(self, planet):
        syllables = [SYLLABLES[(planet.number >> (4 * k)) % 16]
                     for k in range(2)]
        return "".join(syllables).capitalize() + str(planet.number)

    def advance(self):
        """Some turns later: owned planets carry names, owners change, and
        some races' planets are seen only as unidentified."""
        rng = self.rng
        for planet in self.planets:
            draw = rng.random()
            if planet.owner == "Unidentified":
                if draw < 0.2:
                    planet.owner = "Uninhabited"
                elif draw < 0.3:
                    planet.owner = rng.choice(self.races)
            elif planet.owner == "Uninhabited":
                if draw < 0.1:
                    planet.owner = rng.choice(self.races)
                elif draw < 0.15:
                    planet.owner = OWN_RACE
            elif draw < 0.05:
                planet.owner = rng.choice(self.races)
            elif draw < 0.10:
                planet.owner = "Unidentified"  # remembered from turn 0
            if planet.owner not in ("Uninhabited", "Unidentified"):
                planet.name = self.planet_name(planet)
                planet.population *= 1.1
                planet.industry *= 1.05


def number(value):
    return "%.2f" % value


class Turn:
    """One turn's view of the galaxy, and the random draws its report
    makes, section by section in the report's order."""

    def __init__(self, galaxy, turn):
        self.galaxy = galaxy
        self.rng = random.Random(turn * 7919 + len(galaxy.planets))
        self.count = len(galaxy.planets)
        self.by_owner = {}
        for planet in galaxy.planets:
            self.by_owner.setdefault(planet.owner, []).append(planet)
        self.owned = [p for p in galaxy.planets
                      if p.owner not in ("Uninhabited", "Unidentified")]
        self.own = self.by_owner.get(OWN_RACE, [])

    def any_own_planet(self):
        return (self.rng.choice(self.own) if self.own
                else self.rng.choice(self.galaxy.planets))


def report_lines(galaxy, game, turn):
    t = Turn(galaxy, turn)
    lines = ["Orvane KT %s Turn %d Report for %s" % (game, turn, OWN_RACE), ""]
    for section in (global_messages, status_of_players, ship_types, battles,
                    bombings):
        lines += section(t, turn)
    lines += text_map(galaxy, t.rng, t.count)
    for section in (incoming_groups, routes, ships_in_production,
                    planet_lists, own_groups, other_groups):
        lines += section(t, turn)
    return lines


def global_messages(t, turn):
    lines = ["          GLOBAL Messages", ""]
    for n in range(max(2, t.count // 300)):
        lines.append("%s: message %d of turn %d to all races" % (
            t.rng.choice(t.galaxy.races), n, turn))
    return lines + [""]


def status_of_players(t, _turn):
    lines = ["            Status of Players", "",
             " N        D      W      S      C        P        I    #   R"]
    lines.append("%s 3.10 1.00 1.00 0.00 %s %s %d" % (
        OWN_RACE, number(sum(p.population for p in t.own)),
        number(sum(p.industry for p in t.own)), len(t.own)))
    for race in t.galaxy.races:
        mine = t.by_owner.get(race, [])
        lines.append("%s 2.00 1.00 1.00 0.00 %s %s %d %s" % (
            race, number(sum(p.population for p in mine)),
            number(sum(p.industry for p in mine)), len(mine),
            t.rng.choice(["War", "Peace"])))
    return lines + [""]


def ship_types(t, _turn):
    lines = []
    rng = t.rng
    for race in ["Your"] + t.galaxy.races:
        lines += ["%s Ship Types" % race, "",
                  " N           D     A     W     S     C"]
        for ship in rng.sample(SHIP_TYPES, 4):
            lines.append("%s %s %d %s %s 0.00" % (
                ship, number(rng.randrange(100, 5000) / 100),
                rng.randrange(0, 4), number(rng.randrange(0, 300) / 100),
                number(rng.randrange(0, 400) / 100)))
        lines.append("")
    return lines


def battle_table(rng, race, planet):
    table = ["Your Groups" if race == OWN_RACE else "%s Groups" % race, "",
             "#  T  D  W  S  C  T  Q  D"]
    for _ in range(rng.randrange(1, 4)):
        ships = rng.randrange(1, 20)
        table.append("%d %s %s %s %s 0 %d %s %d" % (
            ships, rng.choice(SHIP_TYPES),
            number(rng.randrange(100, 900) / 100),
            number(rng.randrange(0, 400) / 100),
            number(rng.randrange(0, 400) / 100),
            rng.randrange(0, 5), planet.name, rng.randrange(0, ships + 1)))
    return table + [""]


def battles(t, _turn):
    lines = []
    rng = t.rng
    for planet in rng.sample(t.owned, min(len(t.owned),
                                          max(2, t.count // 150))):
        lines += ["Battle at %s" % planet.name, ""]
        lines += battle_table(rng, OWN_RACE, planet)
        lines += battle_table(rng, rng.choice(t.galaxy.races), planet)
    return lines


def bombings(t, _turn):
    rng = t.rng
    lines = ["Bombings", "",
             " W        O        N      P      I      P     $     M    C"]
    for planet in rng.sample(t.owned, min(len(t.owned),
                                          max(2, t.count // 150))):
        lines.append("%s %s %s %s %s %s %s %s %s" % (
            OWN_RACE, rng.choice(t.galaxy.races), planet.name,
            number(planet.population), number(planet.industry),
            planet.production, number(rng.randrange(0, 100) / 10),
            number(rng.randrange(0, 100) / 10),
            number(rng.randrange(0, 100) / 10)))
    return lines + [""]


def incoming_groups(t, _turn):
    rng = t.rng
    lines = ["Incoming Groups", "", " O         D         R       S       M"]
    for _ in range(max(2, t.count // 100)):
        target = t.any_own_planet()
        lines.append("%s %s %s %s %s" % (
            rng.choice(t.galaxy.races), target.name,
            number(rng.randrange(0, 5000) / 100),
            number(rng.randrange(100, 2000) / 100),
            number(rng.randrange(0, 900) / 100)))
    return lines + [""]


def routes(t, _turn):
    lines = ["Your Routes", "", " N        $        M        C        E"]
    for planet in t.own[: max(1, t.count // 100)]:
        lines.append("%s %s %s %s %s" % tuple(
            [planet.name] +
            [t.rng.choice(t.galaxy.planets).name for _ in range(4)]))
    return lines + [""]


def ships_in_production(t, _turn):
    lines = ["Ships In Production", "", " N        P         N      U"]
    for planet in t.own[: max(1, t.count // 60)]:
        lines.append("%s %s %s %s" % (
            planet.name, planet.production,
            number(t.rng.randrange(0, 1000) / 100),
            number(t.rng.randrange(0, 100) / 100)))
    return lines + [""]


def planet_lists(t, _turn):
    rng = t.rng
    lines = []
    for owner in [OWN_RACE] + t.galaxy.races:
        lines += ["%s Planets" % owner, "",
                  " N      X       Y       S       P       I       R     P"
                  "      $    M    C"]
        for p in t.by_owner.get(owner, []):
            lines.append("%s %s %s %s %s %s %s %s %s %s %s" % (
                p.name, p.x, p.y, number(p.size), number(p.population),
                number(p.industry), number(p.resources), p.production,
                number(rng.randrange(0, 50) / 10),
                number(rng.randrange(0, 50) / 10),
                number(rng.randrange(0, 50) / 10)))
        lines.append("")
    lines += ["Uninhabited Planets", "", " N      X       Y       S       R"]
    for p in t.by_owner.get("Uninhabited", []):
        lines.append("%s %s %s %s %s" % (p.name, p.x, p.y, number(p.size),
                                         number(p.resources)))
    lines.append("")
    lines += ["Unidentified Planets", "", " N      X       Y"]
    for p in t.by_owner.get("Unidentified", []):
        lines.append("%s %s %s" % (p.name, p.x, p.y))
    return lines + [""]


def own_groups(t, _turn):
    rng = t.rng
    lines = ["Your Groups", "",
             " G  #  T       D    W    S    C    T    Q    D    F    R"]
    for group in range(1, max(2, t.count // 15) + 1):
        home = t.any_own_planet()
        row = "%d %d %s %s %s %s 0 %d - %s %s" % (
            group, rng.randrange(1, 30), rng.choice(SHIP_TYPES),
            number(rng.randrange(100, 900) / 100),
            number(rng.randrange(0, 400) / 100),
            number(rng.randrange(0, 400) / 100), rng.randrange(0, 5),
            number(rng.randrange(0, 100) / 10), home.name)
        if rng.random() < 0.4:  # in space, bound for another planet
            row += " " + rng.choice(t.galaxy.planets).name
        lines.append(row)
    return lines + [""]


def other_groups(t, _turn):
    rng = t.rng
    lines = []
    races = t.galaxy.races
    for race in races:
        lines += ["%s Groups" % race, "",
                  " #  T       D    W    S    C    T    Q    D"]
        for _ in range(max(1, t.count // (10 * len(races)))):
            lines.append("%d %s %s %s %s 0 %d %s %s" % (
                rng.randrange(1, 30), rng.choice(SHIP_TYPES),
                number(rng.randrange(100, 900) / 100),
                number(rng.randrange(0, 400) / 100),
                number(rng.randrange(0, 400) / 100), rng.randrange(0, 5),
                rng.choice(t.galaxy.planets).name,
                number(rng.randrange(0, 100) / 10)))
        lines.append("")
    return lines


def text_map(galaxy, rng, count):
    """The KT text map: corner lines, frame lines and 40 rows of 80 cells,
    "-" for an unidentified group, "o" and "+" for planets."""
    size = galaxy.size
    rows = [[" "] * 80 for _ in range(40)]
    for planet in galaxy.planets[: 40 * 80 // 3]:
        column = min(79, int(float(planet.x) * 80 / size))
        row = min(39, int(float(planet.y) * 40 / size))
        rows[row][column] = "o" if planet.owner == OWN_RACE else "+"
    for _ in range(min(40 * 80 // 3, max(5, count // 20))):
        rows[rng.randrange(40)][rng.randrange(80)] = "-"
    for row in rows:
        if row.count("-") == 80:  # a map row never reads as a frame line
            row[0] = " "
    top = "0,0" + " " * 69 + "%d,0" % size
    bottom = "0,%d.00" % size + " " * 52 + "%d.00,%d.00" % (size, size)
    return ([top, FRAME] + ["".join(row).rstrip() for row in rows] +
            [FRAME, bottom, ""])


def write_report(path, lines):
    with open(path, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--planets", type=int, required=True)
    parser.add_argument("--out", required=True, help="folder for the reports")
    parser.add_argument("--game", default="bench")
    parser.add_argument("--turn", type=int, default=5, help="the later turn")
    args = parser.parse_args()
    # The turn-0 report numbers its planets 1 to N, which become records 1
    # to N after the header record, and a store holds fewer than 31000
    # records.
    if not 1 <= args.planets <= MAX_PLANETS:
        parser.error("--planets must be from 1 to %d (a store holds fewer "
                     "than 31000 records, the header record among them)"
                     % MAX_PLANETS)
    os.makedirs(args.out, exist_ok=True)
    galaxy = Galaxy(args.planets, random.Random(args.planets))
    write_report(os.path.join(args.out, "turn000.rep"),
                 report_lines(galaxy, args.game, 0))
    galaxy.advance()
    write_report(os.path.join(args.out, "turn%03d.rep" % args.turn),
                 report_lines(galaxy, args.game, args.turn))


if __name__ == "__main__":
    main()

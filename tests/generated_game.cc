/*
 * Builds both turn reports of a synthetic galaxy as text, starting from little more than a planet
 * count. The constructor fills the planets in number order, Report writes the current state out as
 * lines, and Advance changes owners, names and figures between two reports. Two streams of draws
 * are kept apart: the galaxy's own moves the state, while each report starts a fresh one for the
 * columns that are no part of the state. A draw added, dropped or moved changes what later draws
 * of the same stream give.
 */
#include "generated_game.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace {

const std::string kOwnRace = "Mutants";
// This text and the next stand in Planet::owner in place of a race and also head their planet
// lists, so no race may bear either name.
const std::string kUninhabited = "Uninhabited";
const std::string kUnidentified = "Unidentified";
// As wide as a map row, which AddTextMap relies on when it compares the two.
const std::string kFrame(80, '-');
constexpr int kMapColumns = 80;
constexpr int kMapRows = 40;
const std::vector<std::string> kShipTypes = {
    "Drone",      "Scout",  "Cruiser", "Freighter",
    "Battleship", "Lancer", "Hauler",  "Guard"};
const std::vector<std::string> kProductions = {
    "Drone",  "Scout",  "Cruiser", "Freighter", "Battleship",
    "Lancer", "Hauler", "Guard",   "Capital",   "Materials"};
// Sixteen entries, because PlanetName picks them by a hex digit; each begins with a lowercase
// letter, which it turns into a capital.
constexpr std::array<const char*, 16> kSyllables = {
    "ka", "ve", "lo", "mi", "ra", "tu", "ne", "so",
    "di", "ar", "el", "or", "un", "ix", "ba", "qu"};

// A generator of its own (splitmix64) with plain modulo draws, so that the
// reports depend on no standard library's distributions.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : state_(seed) {}

  // From 0 to n - 1 (n >= 1).
  int Below(int n) {
    return static_cast<int>(Next() % static_cast<std::uint64_t>(n));
  }
  // From `low` to `high` - 1.
  int Between(int low, int high) { return low + Below(high - low); }
  // True `percent` times in 100.
  bool Percent(int percent) { return Below(100) < percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    // An empty list would make Below divide by zero, so callers must see to it that there is an
    // item.
    return items[static_cast<std::size_t>(
        Below(static_cast<int>(items.size())))];
  }

 private:
  std::uint64_t Next() {
    // The state only moves by a fixed odd step, wrapping modulo 2^64, and so takes every 64-bit
    // value before it repeats; the lines below scramble a copy.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  std::uint64_t state_;
};

// A value held in hundredths, written with two decimals: 1250 -> "12.50".
std::string Decimal(long long hundredths) {
  // Needs a value of 0 or more, as the remainder of a negative one has a sign of its own. 1205
  // splits into 12 and 5, and the ".0" makes it "12.05".
  const long long cents = hundredths % 100;
  return std::to_string(hundredths / 100) + (cents < 10 ? ".0" : ".") +
         std::to_string(cents);
}

struct Planet {
  int number = 0;
  int x = 0;  // in hundredths, the same every turn
  int y = 0;
  std::string owner;  // a race, kUninhabited or kUnidentified
  // The number as text until Advance first finds the planet owned, then the name from PlanetName,
  // which stays even if the owner is lost.
  std::string name;
  // In hundredths.
  long long size = 0;
  long long population = 0;
  // Starts no higher than the population, which starts no higher than the size; Advance grows both
  // without regard to the size.
  long long industry = 0;
  long long resources = 0;
  std::string production;
};

bool IsOwned(const Planet& planet) {
  return planet.owner != kUninhabited && planet.owner != kUnidentified;
}

// The game's state at one turn; Advance moves it on.
class Galaxy {
 public:
  explicit Galaxy(int planet_count);
  void Advance();
  // Draws nothing from draws_, so writing a report leaves the course of the galaxy unchanged.
  std::string Report(const std::string& game, int turn) const;

 private:
  std::string PickOwner();
  void FillDetails(Planet& planet);
  std::string PlanetName(const Planet& planet) const;

  using Lines = std::vector<std::string>;
  void AddPlayers(Lines& lines, Draws& draws) const;
  void AddTextMap(Lines& lines, Draws& draws) const;
  void AddPlanetLists(Lines& lines, Draws& draws) const;
  void AddGroups(Lines& lines, Draws& draws) const;
  // The pointers lead into planets_ and hold only while that vector is not resized.
  std::vector<const Planet*> PlanetsOf(const std::string& owner) const;

  // Used by the constructor and Advance; the const methods take the report's own Draws as an
  // argument.
  Draws draws_;
  int size_;  // the space size
  // The other races only; kOwnRace is not among them, so a pick from here never gives the Mutants
  // a planet.
  std::vector<std::string> races_;
  std::vector<Planet> planets_;
};

// The side grows with the square root of the count, which keeps the density about even: 100
// planets give 100, while 10 would give 31 and are raised to 40.
Galaxy::Galaxy(int planet_count)
    : draws_(static_cast<std::uint64_t>(planet_count)),
      size_(std::max(40, static_cast<int>(std::sqrt(planet_count) * 10))) {
  const int race_count = std::max(3, planet_count / 100);
  for (int n = 1; n <= race_count; ++n) {
    std::string number = std::to_string(n);
    // Pads to four digits, 12 giving "Race0012". The unsigned subtraction would wrap for a
    // five-digit number, but 30998 planets make only 309 races.
    races_.push_back("Race" + std::string(4 - number.size(), '0') + number);
  }
  std::set<std::pair<int, int>> taken;
  for (int number = 1; number <= planet_count; ++number) {
    Planet planet;
    planet.number = number;
    // Draws both coordinates again until the position is new, so no two planets share one. Even
    // the smallest space has 4000 by 4000 positions, far more than there are planets.
    do {
      planet.x = draws_.Below(size_ * 100);
      planet.y = draws_.Below(size_ * 100);
    } while (!taken.insert({planet.x, planet.y}).second);
    planet.owner = PickOwner();
    planet.name = std::to_string(number);
    planets_.push_back(planet);
  }
  // A second pass, so these draws come after the positions and owners of all planets.
  for (Planet& planet : planets_) FillDetails(planet);
}

std::string Galaxy::PickOwner() {
  // Of 100 values, 3 give the Mutants, 37 another race, 25 uninhabited and 35 unidentified. A
  // small galaxy may thus have no planet of the Mutants, which AddGroups allows for.
  const int draw = draws_.Below(100);
  if (draw < 3) return kOwnRace;
  if (draw < 40) return draws_.Pick(races_);
  if (draw < 65) return kUninhabited;
  return kUnidentified;
}

void Galaxy::FillDetails(Planet& planet) {
  planet.size = draws_.Between(100, 25000);
  planet.resources = draws_.Between(1, 1000);
  if (IsOwned(planet)) {
    // The added 1 lets the population reach the size, and below it keeps the argument of Below
    // positive when the population is 0.
    planet.population = draws_.Below(static_cast<int>(planet.size) + 1);
    planet.industry = draws_.Below(static_cast<int>(planet.population) + 1);
  }
  planet.production = draws_.Pick(kProductions);
}

// Two syllables chosen by the number's low digits in base 16, then the
// number: 3000 -> "Dior3000".
std::string Galaxy::PlanetName(const Planet& planet) const {
  // 3000 is 0xBB8: the last digit, 8, picks "di" and the one before it, 11, picks "or". The number
  // at the end keeps names distinct when syllables repeat.
  std::string name = std::string(kSyllables[planet.number % 16]) +
                     kSyllables[(planet.number >> 4) % 16];
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name + std::to_string(planet.number);
}

void Galaxy::Advance() {
  for (Planet& planet : planets_) {
    // One draw decides for each planet, and the branches test the owner it had before, so a planet
    // changes hands at most once per call. Values that no branch covers leave the owner as it is.
    const int draw = draws_.Below(100);
    if (planet.owner == kUnidentified) {
      if (draw < 20) {
        planet.owner = kUninhabited;
      } else if (draw < 30) {
        planet.owner = draws_.Pick(races_);
      }
    } else if (planet.owner == kUninhabited) {
      if (draw < 10) {
        planet.owner = draws_.Pick(races_);
      } else if (draw < 15) {
        planet.owner = kOwnRace;
      }
    } else if (draw < 5) {
      // May pick the race that already holds the planet, which then changes nothing.
      planet.owner = draws_.Pick(races_);
    } else if (draw < 10) {
      planet.owner = kUnidentified;  // the store remembers its owner
    }
    // Tests the new owner: a planet just taken gets its name at once, while one just lost on the
    // first call is still listed under its number.
    if (IsOwned(planet)) {
      planet.name = PlanetName(planet);
      // Whole-number division drops the rest, so 1000 becomes 1100 but 9 stays 9. A planet without
      // an owner at the start has 0 here and keeps it after being taken.
      planet.population = planet.population * 11 / 10;
      planet.industry = planet.industry * 105 / 100;
    }
  }
}

std::vector<const Planet*> Galaxy::PlanetsOf(const std::string& owner) const {
  std::vector<const Planet*> planets;
  for (const Planet& planet : planets_) {
    if (planet.owner == owner) planets.push_back(&planet);
  }
  return planets;
}

void Galaxy::AddPlayers(Lines& lines, Draws& draws) const {
  lines.insert(lines.end(),
               {"            Status of Players", "",
                " N        D      W      S      C        P        I    #   R"});
  // Sums the same planets that AddPlanetLists writes, so the totals and the count in the status
  // agree with the lists.
  const auto row = [this](const std::string& race, const std::string& drive) {
    long long population = 0, industry = 0;
    const std::vector<const Planet*> owned = PlanetsOf(race);
    for (const Planet* planet : owned) {
      population += planet->population;
      industry += planet->industry;
    }
    return race + " " + drive + " 1.00 1.00 0.00 " + Decimal(population) + " " +
           Decimal(industry) + " " + std::to_string(owned.size());
  };
  lines.push_back(row(kOwnRace, "3.10"));
  for (const std::string& race : races_) {
    lines.push_back(row(race, "2.00") +
                    (draws.Percent(50) ? " War" : " Peace"));
  }
  lines.push_back("");
}

// 40 rows of 80 cells between the frame lines: "o" for the Mutants'
// planets, "+" for others, "-" for an unidentified group.
void Galaxy::AddTextMap(Lines& lines, Draws& draws) const {
  std::vector<std::string> rows(kMapRows, std::string(kMapColumns, ' '));
  // At most 1066 planets, a third of the 3200 cells, are marked, so a large galaxy does not fill
  // the map; higher numbers are left out.
  const std::size_t mapped =
      std::min(planets_.size(), std::size_t{kMapRows * kMapColumns / 3});
  for (std::size_t i = 0; i < mapped; ++i) {
    const Planet& planet = planets_[i];
    // In a space of 100, x = 5000 gives 5000 * 80 / 10000 = column 40. The product fits an int:
    // 30998 planets make a side of 1760 and at most about 14 million.
    const int column =
        std::min(kMapColumns - 1, planet.x * kMapColumns / (size_ * 100));
    const int row = std::min(kMapRows - 1, planet.y * kMapRows / (size_ * 100));
    rows[row][column] = planet.owner == kOwnRace ? 'o' : '+';
  }
  // One group mark per 20 planets, but at least 5 and at most 1066: 3000 planets give 150.
  const int groups =
      std::min(kMapRows * kMapColumns / 3,
               std::max(5, static_cast<int>(planets_.size()) / 20));
  for (int n = 0; n < groups; ++n) {
    // May fall on a planet's mark or an earlier dash, so the map can show fewer of either.
    rows[draws.Below(kMapRows)][draws.Below(kMapColumns)] = '-';
  }
  const std::string size = std::to_string(size_);
  lines.push_back("0,0" + std::string(69, ' ') + size + ",0");
  lines.push_back(kFrame);
  for (std::string& row : rows) {
    if (row == kFrame) row[0] = ' ';  // a map row never reads as a frame
    // For a blank row the search gives npos, and adding 1 wraps to 0, so the whole row goes and an
    // empty line remains.
    row.erase(row.find_last_not_of(' ') + 1);
    lines.push_back(row);
  }
  lines.push_back(kFrame);
  lines.push_back("0," + size + ".00" + std::string(52, ' ') + size + ".00," +
                  size + ".00");
  lines.push_back("");
}

void Galaxy::AddPlanetLists(Lines& lines, Draws& draws) const {
  const std::string owned_header =
      " N      X       Y       S       P       I       R     P      $    M    "
      "C";
  // The Mutants first, then the others in the order of the status rows; a race without planets
  // still gets its heading.
  std::vector<std::string> owners = {kOwnRace};
  owners.insert(owners.end(), races_.begin(), races_.end());
  for (const std::string& owner : owners) {
    lines.insert(lines.end(), {owner + " Planets", "", owned_header});
    for (const Planet* p : PlanetsOf(owner)) {
      // The last three columns are no part of the galaxy: each is drawn anew for the report, from
      // 0.00 to 4.90 in steps of 0.10.
      lines.push_back(
          p->name + " " + Decimal(p->x) + " " + Decimal(p->y) + " " +
          Decimal(p->size) + " " + Decimal(p->population) + " " +
          Decimal(p->industry) + " " + Decimal(p->resources) + " " +
          p->production + " " + Decimal(draws.Below(50) * 10) + " " +
          Decimal(draws.Below(50) * 10) + " " + Decimal(draws.Below(50) * 10));
    }
    lines.push_back("");
  }
  lines.insert(lines.end(), {kUninhabited + " Planets", "",
                             " N      X       Y       S       R"});
  for (const Planet* p : PlanetsOf(kUninhabited)) {
    lines.push_back(p->name + " " + Decimal(p->x) + " " + Decimal(p->y) + " " +
                    Decimal(p->size) + " " + Decimal(p->resources));
  }
  lines.push_back("");
  lines.insert(lines.end(),
               {kUnidentified + " Planets", "", " N      X       Y"});
  for (const Planet* p : PlanetsOf(kUnidentified)) {
    lines.push_back(p->name + " " + Decimal(p->x) + " " + Decimal(p->y));
  }
  lines.push_back("");
}

// The Mutants' groups: at home (in orbit), or, with a planet in the R
// column, in space on their way there.
void Galaxy::AddGroups(Lines& lines, Draws& draws) const {
  lines.insert(lines.end(),
               {"Your Groups", "",
                " G  #  T       D    W    S    C    T    Q    D    F    R"});
  std::vector<const Planet*> homes = PlanetsOf(kOwnRace);
  // Without a planet of their own the groups are placed at any planet, since Pick needs a list
  // that is not empty.
  if (homes.empty()) {
    for (const Planet& planet : planets_) homes.push_back(&planet);
  }
  const int groups = std::max(2, static_cast<int>(planets_.size()) / 15);
  for (int group = 1; group <= groups; ++group) {
    const Planet* home = draws.Pick(homes);
    std::string row =
        std::to_string(group) + " " + std::to_string(draws.Between(1, 30)) +
        " " + draws.Pick(kShipTypes) + " " + Decimal(draws.Between(100, 900)) +
        " " + Decimal(draws.Below(400)) + " " + Decimal(draws.Below(400)) +
        " 0 " + std::to_string(draws.Below(5)) + " - " +
        Decimal(draws.Below(100) * 10) + " " + home->name;
    // The extra name may be that of any planet, the group's home included.
    if (draws.Percent(40)) {
      row += " " + planets_[static_cast<std::size_t>(
                                draws.Below(static_cast<int>(planets_.size())))]
                       .name;
    }
    lines.push_back(row);
  }
  lines.push_back("");
}

std::string Galaxy::Report(const std::string& game, int turn) const {
  // The seed joins turn and planet count, so two turns of one galaxy get different streams: 100
  // planets at turn 5 give 39695. The cast comes first, so the product is formed in 64 bits.
  Draws draws(static_cast<std::uint64_t>(turn) * 7919 + planets_.size());
  Lines lines = {"Orvane KT " + game + " Turn " + std::to_string(turn) +
                     " Report for " + kOwnRace,
                 ""};
  // The four sections share one stream, so their order sets the drawn values as well as the
  // layout.
  AddPlayers(lines, draws);
  AddTextMap(lines, draws);
  AddPlanetLists(lines, draws);
  AddGroups(lines, draws);
  std::string text;
  // Line ends are added here alone; the sections push lines without them.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace

GeneratedGame GenerateGame(int planet_count, const std::string& game,
                           int later_turn) {
  Galaxy galaxy(planet_count);
  GeneratedGame reports;
  // Must come before Advance, as the galaxy keeps only its current state.
  reports.turn0 = galaxy.Report(game, 0);
  // A single step whatever later_turn is; that number goes only into the header line and the
  // report's seed.
  galaxy.Advance();
  reports.later = galaxy.Report(game, later_turn);
  return reports;
}

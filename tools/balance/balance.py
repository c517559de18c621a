#!/usr/bin/env python3
"""Back-of-the-envelope economy of the tuning tables in content/tables.

Prints the income of a show and a day per theatre, payback times, the level thresholds, what
each level unlocks, and a rough simulation of a player who looks in once or twice a real day and
reinvests. It is a model, not the game: fills, hype and movie costs are averages. Run:

    python3 tools/balance/balance.py [--visits N] [--days D]
"""
import argparse
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TABLES = os.path.join(ROOT, "content", "tables")

# Rules of the game (not tunable from the tables).
GAME_HOURS_PER_REAL_HOUR = 45
HOURS_PER_GAME_YEAR = 8640
START_MONEY = 20000
START_SEATS = 100
START_PRICES = [4, 4, 6, 8, 7]
REFERENCE_PRICES = [6, 6, 8, 10, 9]
FOOD_START_BELOW_TARGET = 30
START_STORAGE = 250
AD_PAY = 160  # a middling offer at inflation 1 (120..200)


def load(name):
    with open(os.path.join(TABLES, name)) as f:
        return json.load(f)


MOVIE_PRICE_PER_RATING = load("game.json")["market"]["newReleasePricePerRating"]
LEVEL_UP = load("game.json")["levelUp"]
LEVEL_BANDS = load("game.json")["level"]["bands"]


def company_level(r):
    band = LEVEL_BANDS[0]
    for b in LEVEL_BANDS[1:]:
        if r > b["from"]:
            band = b
    return (r / band["divisor"] + band["shift"]) ** band["exponent"] + band["base"]


def revenue_for_level(level):
    lo, hi = 0.0, 1e10
    for _ in range(200):
        mid = (lo + hi) / 2
        if math.floor(company_level(mid)) >= level:
            hi = mid
        else:
            lo = mid
    return hi


def theatre_level(total, mod=0):
    return total ** 0.95 / 2000 / (mod * 0.5 + 1) + 1


def theatre_revenue_for_level(level):
    return ((level - 1) * 2000) ** (1 / 0.95)


def level_bonus(level):
    u = LEVEL_UP
    if level <= u["steepUntilLevel"]:
        return u["steepPerLevel"] * level + u["steepBase"]
    return u["slowPerLevel"] * level + u["slowBase"]


def seat_fill(price, slot, hype=1.0, rating_bonus=0, inflation=1.0):
    c = min(1.1, ((rating_bonus + REFERENCE_PRICES[slot] * inflation + 10) / (price + 10)) ** 3.35)
    return min(c * hype, 1.0)


def food_per_spectator(food, level):
    """Dollars of food revenue and cost per spectator, at the starting prices."""
    rev = cost = 0.0
    for item in food:
        if item["unlockLevel"] > level:
            break
        price = item["centSellTargetPrice"] - FOOD_START_BELOW_TARGET
        q = min(1.1, ((item["centSellTargetPrice"] + 10) / (price + 10)) ** 3.35)
        share = min(q * item["maxPercentageSell"], item["maxPercentageSell"])
        rev += share * price / 100
        cost += share * item["centBuyPrice"] / 100
    units = sum(min(1.1, 1) * i["maxPercentageSell"] for i in food if i["unlockLevel"] <= level)
    return rev, cost, units


def day_income(seats, hype, ticket_mult=1.0, food_level=1, food=None, ads=True):
    tickets = sum(round(seat_fill(p, s, hype) * seats) * p for s, p in enumerate(START_PRICES)) * ticket_mult
    spectators = sum(round(seat_fill(p, s, hype) * seats) for s, p in enumerate(START_PRICES))
    rev, cost, units = food_per_spectator(food, food_level)
    return tickets, spectators * rev, spectators * cost, spectators * units, (5 * AD_PAY if ads else 0)


def report(args):
    game = load("game.json")
    food = load("food.json")["foodItems"]
    upgrades = load("upgrades.json")["upgradeItems"]
    theatres = load("theatres.json")["allTheatres"]
    countries = load("countries.json")["config"]
    budget = load("budget.json")["budgetItemConfig"]
    campaigns = load("campaigns.json")["campaigns"]
    cap = game["maxTimeCalculationSteps"]

    print("Clock: 1 real day = %d game hours = %d game days; a game year = %.1f real days"
          % (24 * GAME_HOURS_PER_REAL_HOUR, 24 * GAME_HOURS_PER_REAL_HOUR // 24,
             HOURS_PER_GAME_YEAR / GAME_HOURS_PER_REAL_HOUR / 24))
    print("Catch-up cap: %d game hours = %.1f game days = %.1f real hours" % (cap, cap / 24, cap / 45))
    print()
    print("Income of one game day (5 shows) at the starting prices, hype 1 / 0.6:")
    print("  %-22s %5s %8s %8s %8s %8s %9s" % ("theatre", "seats", "tickets", "food", "ads", "total", "payback"))
    for t in [{"startName": "The Grandeur (start)", "nrSeats": START_SEATS, "unlockPrice": 0}] + theatres:
        tk, fd, fc, units, ad = day_income(t["nrSeats"], 1.0, food=food)
        tk6, fd6, _, _, _ = day_income(t["nrSeats"], 0.6, food=food)
        total = tk + fd - fc + ad
        pay = t["unlockPrice"] / total if total else 0
        print("  %-22s %5d %8.0f %8.0f %8.0f %8.0f %6.1f gd   (hype 0.6: %.0f)  food units/day %.0f"
              % (t["startName"], t["nrSeats"], tk, fd - fc, ad, total, pay, tk6 + fd6 + ad, units))
    print()
    print("Upgrades: payback in game days on a 140-seat theatre at hype 1")
    base_tk, base_fd, base_fc, _, _ = day_income(140, 1.0, food=food)
    for u in upgrades:
        if u["upgradeType"] == "SEATS":
            gain = day_income(140 + int(u["upgradeAmount"]), 1.0, food=food)
            gain = gain[0] + gain[1] - gain[2] - (base_tk + base_fd - base_fc)
        elif u["upgradeType"] == "LOBBY":
            gain = base_fd * u["upgradeAmount"]
        else:
            gain = base_tk * u["upgradeAmount"]
        print("  %-20s theatre lvl %3d (%7.0f$ theatre revenue)  %7d$  +%6.0f$/day  payback %5.1f gd"
              % (u["itemName"], u["unlockLevel"], theatre_revenue_for_level(u["unlockLevel"]),
                 u["upgradePrice"], gain, u["upgradePrice"] / gain))
    print()
    print("Company levels: revenue needed, level bonus, what unlocks")
    for lvl in range(2, 31):
        unlocks = [f["itemName"] for f in food if f["unlockLevel"] == lvl]
        unlocks += ["country " + c["countryName"] for c in countries if c["unlockLevel"] == lvl]
        print("  level %2d  revenue %9.0f$  bonus %6d$  %s" % (lvl, revenue_for_level(lvl), level_bonus(lvl),
                                                               ", ".join(unlocks)))
    print()
    print("Budget items (reputation):", ", ".join("%s %d$ rep %d" % (b["itemName"], b["itemCost"], b["repRequirement"])
                                               for b in budget))
    print("Campaigns:", ", ".join("%s %d$ %dh +%.2f" % (c["marketingName"], c["campaignCost"], c["campaignDuration"],
                                                      c["campaignBonus"]) for c in campaigns))
    print()
    simulate(args, game, food, upgrades, theatres)


def simulate(args, game, food, upgrades, theatres):
    """A player who looks in `visits` times a real day, each time for a few minutes, and then
    reinvests: next theatre, upgrades, storage, fresh movies. Averages only."""
    cap = game["maxTimeCalculationSteps"]
    hours_per_visit = min(cap, 24 * GAME_HOURS_PER_REAL_HOUR / args.visits) + args.minutes * 45 / 60
    money, revenue, storage = START_MONEY, 0.0, START_STORAGE
    owned = [{"seats": START_SEATS, "mult": 1.0, "rev": 0.0, "bought": set(), "lobby": 1.0}]
    shop = list(theatres)
    level = 1
    printed = set()
    game_hours = 0.0
    print("Simulation: %d visit(s) a real day, %.0f game hours simulated per visit" % (args.visits, hours_per_visit))
    for day in range(1, args.days + 1):
        for _ in range(args.visits):
            gdays = hours_per_visit / 24
            game_hours += hours_per_visit
            inflation = 1 + 0.07 * int(game_hours / HOURS_PER_GAME_YEAR)
            # Movies: every two theatres share one; a fresh movie (rating ~20) every ~35 game days.
            movies = math.ceil(len(owned) / 2)
            movie_cost = movies * 20 * MOVIE_PRICE_PER_RATING * inflation * gdays / 35
            hype = 0.8  # mean of the decaying curve over a movie's life
            clevel = math.floor(company_level(revenue))
            income = 0.0
            food_units = 0.0
            for t in owned:
                tk, fd, fc, units, ad = day_income(t["seats"], hype, t["mult"], clevel, food)
                food_units += units * gdays
                income_t = (tk + ad) * gdays
                t["rev"] += income_t
                income += income_t
            # Food sells only from stock bought at the last visit.
            sold = min(storage, food_units)
            rev, cost, units = food_per_spectator(food, clevel)
            food_income = sold / max(units, 1e-9) * rev
            food_cost = sold / max(units, 1e-9) * cost
            income += food_income
            revenue += income
            money += income - food_cost - movie_cost
            new_level = math.floor(company_level(revenue))
            for lv in range(clevel + 1, new_level + 1):
                money += level_bonus(lv)
            level = new_level
            # Reinvest, keeping a reserve for the next movie.
            reserve = 20 * MOVIE_PRICE_PER_RATING
            bought = True
            while bought:
                bought = False
                if shop and money - reserve >= shop[0]["unlockPrice"]:
                    t = shop.pop(0)
                    money -= t["unlockPrice"]
                    owned.append({"seats": t["nrSeats"], "mult": 1.0, "rev": 0.0, "bought": set(), "lobby": 1.0})
                    bought = True
                    continue
                for t in owned:
                    tl = theatre_level(t["rev"])
                    kinds = {}
                    for u in upgrades:
                        kinds.setdefault(u["upgradeType"], []).append(u)
                    for chain in kinds.values():
                        nxt = next((u for u in chain if u["index"] not in t["bought"]), None)
                        if nxt and tl >= nxt["unlockLevel"] and money - reserve >= nxt["upgradePrice"]:
                            money -= nxt["upgradePrice"]
                            t["bought"].add(nxt["index"])
                            if nxt["upgradeType"] == "SEATS":
                                t["seats"] += int(nxt["upgradeAmount"])
                            elif nxt["upgradeType"] != "LOBBY":
                                t["mult"] += nxt["upgradeAmount"]
                            bought = True
                cap_price = math.floor(storage ** 1.1 * 8 * 0.01) * 100
                if storage < food_units * 1.2 and money - reserve >= cap_price * 3:
                    storage += math.floor((storage / 250 * 70 + 30) * 0.02) * 50
                    money -= cap_price
                    bought = True
        for mark in (6, 11, 15, 20, 25, 30):
            if level >= mark and mark not in printed:
                printed.add(mark)
                print("  day %2d: level %2d  revenue %10.0f$  money %9.0f$  theatres %d"
                      % (day, level, revenue, money, len(owned)))
    print("  after %d days: level %d, revenue %.0f$, money %.0f$, %d theatres, seats %s"
          % (args.days, level, revenue, money, len(owned), [t["seats"] for t in owned]))


if __name__ == "__main__":
    p = argparse.ArgumentParser()
    p.add_argument("--visits", type=int, default=1, help="visits per real day")
    p.add_argument("--minutes", type=float, default=5, help="minutes played per visit")
    p.add_argument("--days", type=int, default=28, help="real days to simulate")
    report(p.parse_args())

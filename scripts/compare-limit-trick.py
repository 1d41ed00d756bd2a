#!/usr/bin/env python3
"""Checks the level tool's shortcut on designed levels: a play with the level's own limit wins
exactly when the same seed played with 59 moves met every target within that limit.

usage: compare-limit-trick.py OWN.csv GENEROUS.csv (both from quenlar-playtest --bot casual
--csv, the second with --moves 59, over the same levels and seeds)."""
import csv
import sys


def plays(path):
    with open(path) as f:
        return {(r["level"], r["seed"]): r for r in csv.DictReader(f)}


own, generous = plays(sys.argv[1]), plays(sys.argv[2])
same = differ = 0
levels = {}
for key, r in own.items():
    if r["limit"] == "" or int(r["limit"]) >= 60 or key not in generous:
        continue
    g = generous[key]
    predicted = g["outcome"] == "won" and int(g["moves_at_win"]) <= int(r["limit"])
    actual = r["outcome"] == "won"
    if predicted == actual:
        same += 1
    else:
        differ += 1
        levels.setdefault(key[0], []).append((key[1], actual, predicted))
print(f"plays {same + differ}: same outcome {same}, different {differ}")
won_own = sum(r["outcome"] == "won" for k, r in own.items() if k in generous and int(r["limit"] or 99) < 60)
won_pred = sum(1 for k, r in own.items() if k in generous and int(r["limit"] or 99) < 60
               and generous[k]["outcome"] == "won" and int(generous[k]["moves_at_win"]) <= int(r["limit"]))
print(f"won with the own limit {won_own}, predicted from 59 moves {won_pred}")
for level, cases in sorted(levels.items(), key=lambda kv: int(kv[0])):
    print(f"level {level}: " + ", ".join(f"seed {s} {'won' if a else 'lost'} (predicted {'won' if p else 'lost'})" for s, a, p in cases))

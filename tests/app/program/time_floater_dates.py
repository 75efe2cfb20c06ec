#!/usr/bin/python3
"""Prints the Julian dates that time_floater_program_test.cpp expects of the
dates it types into the time floater, as python3-ephem's julian_date gives
them (the dates read as universal time; the test moves them by the
location's offset of local time)."""
import ephem

for text in ("2003/7/9 05:06:07", "1987/12/31 23:00:00"):
    print(f"{text}: {ephem.julian_date(text):.8f}")

# velmo --list --format csv and json on a stations-like bulletin of our own, read back
# by Python's CSV and JSON parsers: the fields under their names, a name with a comma
# quoted, the numbers equal to those of the report of the same set, a set whose line
# fails its check digit marked (and told on standard error, status 0), and --max-age
# telling the sets older than it with status 4 (the clock fixed by libfaketime).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"
E2E_DATE='2026-05-30 12:00:00'

command -v python3 >/dev/null || {
    echo "SKIP: python3 (the CSV and JSON readers) is not installed"
    exit $E2E_SKIP
}

# CSS (TIANHE)'s line 2 was edited by hand: its check digit is 7, the sum gives 3.
# "CUBESAT, SPARE" stands in quotes, so the reader keeps its comma.
printf '%s\r\n' \
    'ISS (ZARYA)             ' \
    '1 25544U 98067A   26150.51748228  .00011776  00000+0  21767-3 0  9998' \
    '2 25544  51.6337  27.5746 0007245 114.7080 245.4664 15.49496548569014' \
    '"CUBESAT, SPARE"' \
    '1 99901U 24001B   26149.50000000  .00001000  00000+0  10000-3 0  9996' \
    '2 99901  97.5000 100.0000 0012000  90.0000 270.0000 15.00000000 10000' \
    'ISS DEB                 ' \
    '1 47853U 98067RZ  26150.00000000  .00020000  00000+0  30000-3 0  9998' \
    '2 47853  51.6400  30.0000 0005000  80.0000 280.0000 16.20000000 50005' \
    'CSS (TIANHE)            ' \
    '1 48274U 21035A   26150.44047304  .00029586  00000+0  35725-3 0  9990' \
    '2 48274  41.4693  69.9411 0010598 308.7458  51.2433 15.60022969290397' \
    >"$E2E_WORK/stations.txt"

run() {
    (cd "$E2E_WORK" && at_test_date "$VELMO_BIN" "$@" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err")
    status=$?
}
tianhe_told='velmo: CSS (TIANHE): line 2 check digit 7, computed 3'
fields='name,catalog_number,classification,international_designator,epoch_year,epoch_day,inclination,ra_of_node,eccentricity,argument_of_perigee,mean_anomaly,mean_motion,mean_motion_dot,mean_motion_ddot,bstar,revolution_number,ephemeris_type,epoch,age_days,period_minutes,perigee_miles,apogee_miles,perigee_km,apogee_km,checksum_ok'

# CSV: RFC 4180 with LF line ends, read back by Python's csv module.
run --list --format csv --bulletin stations.txt
[[ $status == 0 ]] || fail "--format csv ended with status $status: $(cat "$E2E_DIR/err")"
[[ $(cat "$E2E_DIR/err") == "$tianhe_told" ]] || fail "the bad check digit was told as '$(cat "$E2E_DIR/err")'"
grep -q $'\r' "$E2E_DIR/out" && fail "the CSV has a carriage return"
[[ $(head -n 1 "$E2E_DIR/out") == "$fields" ]] || fail "the CSV header reads '$(head -n 1 "$E2E_DIR/out")'"
grep -qxF '"CUBESAT, SPARE",99901,U,2024-001B,26,149.5,97.5,100,0.0012,90,270,15,0.00001,0,0.0001,1000,0,2026-05-29T12:00:00.000000Z,0.5,96.00001,355,366,572,588,true' "$E2E_DIR/out" ||
    fail "the row of CUBESAT, SPARE is not as expected: $(grep CUBESAT "$E2E_DIR/out")"
python3 - "$E2E_DIR/out" "$fields" <<'PY' || fail "the CSV did not read back as expected"
import csv, sys
with open(sys.argv[1], newline="") as f:
    reader = csv.DictReader(f)
    assert reader.fieldnames == sys.argv[2].split(","), reader.fieldnames
    rows = list(reader)
assert [r["name"] for r in rows] == ["ISS (ZARYA)", "CUBESAT, SPARE", "ISS DEB", "CSS (TIANHE)"], rows
assert [r["checksum_ok"] for r in rows] == ["true", "true", "true", "false"], rows
zarya = rows[0]
assert zarya["international_designator"] == "1998-067A", zarya
assert float(zarya["bstar"]) == 0.00021767 and float(zarya["eccentricity"]) == 0.0007245, zarya
assert zarya["epoch"] == "2026-05-30T12:25:10.462080Z", zarya
assert rows[2]["international_designator"] == "1998-067RZ", rows[2]
PY

# JSON: an array of objects, the numbers those of the report of the same set.
run --list --format json --bulletin stations.txt
[[ $status == 0 && $(cat "$E2E_DIR/err") == "$tianhe_told" ]] ||
    fail "--format json ended with status $status: $(cat "$E2E_DIR/err")"
cp "$E2E_DIR/out" "$E2E_DIR/list.json"
for name in 'ISS (ZARYA)' 'CSS (TIANHE)'; do
    run --report --bulletin stations.txt "$name"
    [[ $status == 0 ]] || fail "--report '$name' ended with status $status"
    python3 - "$E2E_DIR/list.json" "$E2E_DIR/out" "$name" "$fields" <<'PY' || fail "the JSON of $name is not its report's"
import json, re, sys
listing = json.load(open(sys.argv[1]))
assert isinstance(listing, list) and len(listing) == 4, listing
sets = [s for s in listing if s["name"] == sys.argv[3]]
assert len(sets) == 1, sets
s = sets[0]
assert list(s) == sys.argv[4].split(","), list(s)
report = open(sys.argv[2]).read()
def value(label, after=r"\s+(\S+)"):
    # Labels of the right-hand column of the first rows stand inside their lines.
    start = "" if label.startswith(("Launch", "Piece")) else "^"
    match = re.search(start + re.escape(label) + after, report, re.M)
    assert match, label
    return match.group(1)
def number(text):
    return float(text)
def assumed(text):  # " 21767-3": 0.21767e-3
    m = re.fullmatch(r"([+-]?)(\d+)([+-])(\d)", text.strip())
    return float(m.group(1) + "0." + m.group(2) + "e" + m.group(3) + m.group(4))
checks = {
    "catalog_number": int(value("Catalog Number:")),
    "ephemeris_type": int(value("Ephemeris Type:")),
    "epoch_year": int(value("Epoch Year")),
    "epoch_day": number(value("Epoch Day (and fraction)")),
    "inclination": number(value("Orbital Inclination")),
    "ra_of_node": number(value("Right Ascension or RAAN")),
    "eccentricity": number(value("Eccentricity")),
    "argument_of_perigee": number(value("Argument of Perigee")),
    "mean_anomaly": number(value("Mean Anomaly")),
    "mean_motion": number(value("Mean Motion")),
    "mean_motion_dot": number(value("Mean Motion, 1st derivative")),
    "mean_motion_ddot": assumed(value("Mean Motion, 2nd derivative")),
    "bstar": assumed(value("BSTAR drag or rad pressure coeff")),
    "revolution_number": int(value("Revolution Number")),
    "perigee_miles": number(value("Perigee", r"\s+([\d,.]+) miles").replace(",", "")),
    "apogee_miles": number(value("Apogee", r"\s+([\d,.]+) miles").replace(",", "")),
    "age_days": number(value("Perigee", r".*Age of data\s+(\S+) days")),
    "period_minutes": number(value("Apogee", r".*Period\s+(\S+) minutes")),
}
for key, expected in checks.items():
    assert s[key] == expected, (key, s[key], expected)
    assert type(s[key]) in (int, float), (key, s[key])
year = "19" if int(value("Launch Year:")) >= 57 else "20"
assert s["international_designator"] == year + value("Launch Year:") + "-" + value("Launch Number:") + value("Piece of Launch:"), s
assert s["checksum_ok"] is (sys.argv[3] != "CSS (TIANHE)"), s
assert s["perigee_km"] == round(s["perigee_miles"] * 1.609344) or abs(s["perigee_km"] - s["perigee_miles"] * 1.609344) < 1, s
PY
done
# The example of the manual page.
if command -v jq >/dev/null; then
    [[ $(jq -r '.[] | select(.perigee_km < 300) | .name' "$E2E_DIR/list.json") == 'ISS DEB' ]] ||
        fail "jq found: $(jq -r '.[] | select(.perigee_km < 300) | .name' "$E2E_DIR/list.json")"
fi

# The text form marks the set whose line fails, in a last column.
run --list --bulletin stations.txt
[[ $status == 0 && $(cat "$E2E_DIR/err") == "$tianhe_told" ]] || fail "--list ended with status $status"
[[ $(head -n 1 "$E2E_DIR/out") == *'Apogee km  !' && $(grep -c '!$' "$E2E_DIR/out") == 2 &&
    $(tail -n 1 "$E2E_DIR/out") == '48274   CSS (TIANHE)'*'  !' ]] ||
    fail "the text listing marks: $(cat "$E2E_DIR/out")"
# --report tells the same line and still writes the report.
run --report --bulletin stations.txt --find tianhe
[[ $status == 0 && $(cat "$E2E_DIR/err") == "$tianhe_told" && $(report_names "$E2E_DIR/out") == 'CSS (TIANHE)' ]] ||
    fail "--report of a set with a bad check digit ended with status $status: $(cat "$E2E_DIR/err")"

# An OMM record has no lines to check, and a quote in a name is doubled in CSV.
cat >"$E2E_WORK/omm.json" <<'JSON'
[{"OBJECT_NAME":"THE \"BIRD\", 2","OBJECT_ID":"2024-001C","EPOCH":"2026-05-29T12:00:00.000000",
  "MEAN_MOTION":15.0,"ECCENTRICITY":0.0012,"INCLINATION":97.5,"RA_OF_ASC_NODE":100.0,
  "ARG_OF_PERICENTER":90.0,"MEAN_ANOMALY":270.0,"EPHEMERIS_TYPE":0,"CLASSIFICATION_TYPE":"U",
  "NORAD_CAT_ID":99902,"ELEMENT_SET_NO":999,"REV_AT_EPOCH":1000,"BSTAR":0.0001,
  "MEAN_MOTION_DOT":0.00001,"MEAN_MOTION_DDOT":0}]
JSON
run --list --format csv --bulletin omm.json
[[ $status == 0 && ! -s $E2E_DIR/err ]] || fail "the OMM listing ended with status $status: $(cat "$E2E_DIR/err")"
[[ $(sed -n 2p "$E2E_DIR/out") == '"THE ""BIRD"", 2",99902,,2024-001C,26,149.5,'*',2026-05-29T12:00:00.000000Z,0.5,96.00001,355,366,572,588,' ]] ||
    fail "the OMM row reads '$(sed -n 2p "$E2E_DIR/out")'"

# --max-age: on 1 July 2026 the sets are 31 to 32 days old.
E2E_DATE='2026-07-01 08:00:00'
run --list --bulletin stations.txt --max-age 31.8
[[ $status == 4 ]] || fail "--max-age 31.8 ended with status $status"
[[ $(grep -v 'check digit' "$E2E_DIR/err") == 'velmo: CUBESAT, SPARE: data 32.5 days old, more than 31.8'$'\n''velmo: ISS DEB: data 32.0 days old, more than 31.8' ]] ||
    fail "--max-age 31.8 told: $(cat "$E2E_DIR/err")"
[[ $(grep -c '' "$E2E_DIR/out") == 5 ]] || fail "--max-age left sets out of the listing"
run --list --bulletin stations.txt --max-age 40
[[ $status == 0 && $(cat "$E2E_DIR/err") == "$tianhe_told" ]] || fail "--max-age 40 ended with status $status: $(cat "$E2E_DIR/err")"
run --report --bulletin stations.txt --max-age 7 --output report.txt 'ISS (ZARYA)'
[[ $status == 4 && $(cat "$E2E_DIR/err") == 'velmo: ISS (ZARYA): data 31.5 days old, more than 7' ]] ||
    fail "--report --max-age 7 ended with status $status: $(cat "$E2E_DIR/err")"
[[ $(report_names "$E2E_WORK/report.txt") == 'ISS (ZARYA)' ]] || fail "--report --max-age did not write the report"
# A name not found takes precedence over stale data.
run --report --bulletin stations.txt --max-age 7 'ISS (ZARYA)' HUBBLE
[[ $status == 3 ]] || fail "stale data and a name not found ended with status $status"
echo PASS

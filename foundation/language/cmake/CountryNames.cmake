# Turns Debian's ISO 3166-1 table (iso-codes, iso_3166-1.json) into the
# compiled country-name table of CountryNameOfCode: one row per two-letter
# code with its English name, sorted by code.
#
#   cmake -DVELTRA_ISO_3166_JSON=<json> -DVELTRA_COUNTRY_TABLE=<out.inc> -P CountryNames.cmake
file(READ "${VELTRA_ISO_3166_JSON}" json)
string(JSON count LENGTH "${json}" "3166-1")
set(rows "")
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last})
  string(JSON code GET "${json}" "3166-1" ${i} "alpha_2")
  string(JSON name GET "${json}" "3166-1" ${i} "name")
  string(REPLACE "\\" "\\\\" name "${name}")
  string(REPLACE "\"" "\\\"" name "${name}")
  list(APPEND rows "{L\"${code}\", L\"${name}\"},")
endforeach()
list(SORT rows)
list(JOIN rows "\n" text)
file(WRITE "${VELTRA_COUNTRY_TABLE}.tmp" "// Generated from ${VELTRA_ISO_3166_JSON}: code, English name.\n${text}\n")
file(RENAME "${VELTRA_COUNTRY_TABLE}.tmp" "${VELTRA_COUNTRY_TABLE}")

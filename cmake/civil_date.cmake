# SPDX-License-Identifier: MIT
# gridora_civil_date(YYYY-MM-DD EPOCH_VAR MONTH_VAR [RFC2822_VAR]): the seconds
# since 1970 at the day's midnight UTC, "December 2026", and optionally the
# day as "Wed, 16 Dec 2026 00:00:00 +0000". Gregorian calendar, years from 1970.
function(gridora_civil_date date epoch_var month_var)
  if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "not a YYYY-MM-DD date: '${date}'")
  endif()
  set(year ${CMAKE_MATCH_1})
  set(month_text ${CMAKE_MATCH_2})
  set(day_text ${CMAKE_MATCH_3})
  string(REGEX REPLACE "^0" "" month "${month_text}")
  string(REGEX REPLACE "^0" "" day "${day_text}")
  # Days from 1970-01-01, counting years from March so that the leap day ends them.
  if(month LESS_EQUAL 2)
    math(EXPR y "${year} - 1")
    math(EXPR shifted_month "${month} + 9")
  else()
    set(y ${year})
    math(EXPR shifted_month "${month} - 3")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR year_of_era "${y} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
       "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR epoch "${days} * 86400")

  set(month_names January February March April May June July August September October
      November December)
  math(EXPR month_index "${month} - 1")
  list(GET month_names ${month_index} month_name)
  set(${epoch_var} ${epoch} PARENT_SCOPE)
  set(${month_var} "${month_name} ${year}" PARENT_SCOPE)

  if(ARGC GREATER 3)
    set(weekdays Thu Fri Sat Sun Mon Tue Wed)
    math(EXPR weekday_index "${days} % 7")
    list(GET weekdays ${weekday_index} weekday)
    string(SUBSTRING "${month_name}" 0 3 month_abbreviation)
    set(${ARGV3} "${weekday}, ${day_text} ${month_abbreviation} ${year} 00:00:00 +0000" PARENT_SCOPE)
  endif()
endfunction()

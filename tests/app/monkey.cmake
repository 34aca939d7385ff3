# The random-input runs of the app (kidsapp --monkey): seeded random child input with the
# checks after every frame. Each run uses a temporary home of its own (or a fresh copy of a
# prepared one), so a failure's printed replay line repeats it exactly. Together they play 70000
# events; the sanitizer build, about fifteen times slower, plays a quarter of each run.
if(KIDSAPP_SANITIZE)
  set(monkey_share 4)
else()
  set(monkey_share 1)
endif()

# Each run prints its coverage; it fails when a mode the menu showed was never entered (a mode
# whose first screen is not built yet is reported as blocked instead), when an instrument tab
# shown was never chosen, or when the settings panel was never reached through the gate.
# On the two-child homes the chooser must also have been opened. The sanitizer build's quarter
# runs are held to the modes and the chooser only.
function(kidsapp_monkey_coverage out chooser)
  if(KIDSAPP_SANITIZE)
    set(tabs "[^\n]*")
    set(panel "")
  else()
    set(tabs "; tabs missed: none")
    set(panel "Setting_Panel")
  endif()
  set(${out} "monkey: passed [^\n]*\nmonkey: modes shown: [^\n]*; modes missed: none;[^\n]*\nmonkey: instrument tabs shown: [^\n;]*${tabs}\nmonkey: chooser ${chooser}[^\n]*\nmonkey: parents' screens reached: [^\n]*${panel}" PARENT_SCOPE)
endfunction()
function(kidsapp_monkey name events seed)
  math(EXPR played "${events} / ${monkey_share}")
  add_test(NAME kidsapp_monkey_${name}
    COMMAND $<TARGET_FILE:kidsapp> --headless --monkey ${played} --seed ${seed} ${ARGN})
  kidsapp_monkey_coverage(covered "")
  set_tests_properties(kidsapp_monkey_${name} PROPERTIES TIMEOUT 900 LABELS monkey
    PASS_REGULAR_EXPRESSION "${covered}")
endfunction()

# A run on a copy of a prepared home: two children, so the menu shows the child chooser, which
# the run must open.
function(kidsapp_monkey_on_home name events seed home)
  math(EXPR played "${events} / ${monkey_share}")
  add_test(NAME kidsapp_monkey_${name}
    COMMAND sh -c "rm -rf \"$1\" && cp -r \"$2\" \"$1\" && \"$0\" --headless --home \"$1\" --monkey ${played} --seed ${seed} ${ARGN}"
            $<TARGET_FILE:kidsapp> ${CMAKE_BINARY_DIR}/monkey-${name}-home
            ${CMAKE_CURRENT_SOURCE_DIR}/shell/scripts/${home})
  kidsapp_monkey_coverage(covered "shown, opened")
  set_tests_properties(kidsapp_monkey_${name} PROPERTIES TIMEOUT 900 LABELS monkey
    PASS_REGULAR_EXPRESSION "${covered}")
endfunction()

kidsapp_monkey(seed1 20000 1)
kidsapp_monkey(seed2 10000 2)
kidsapp_monkey(keyboard 10000 3 --keyboard)
kidsapp_monkey(offline 5000 4 --offline)
kidsapp_monkey(hindi 5000 5 --language Hindi)
kidsapp_monkey_on_home(two_children 5000 6 two-children-home)
kidsapp_monkey_on_home(two_children_keyboard 5000 7 two-children-home --keyboard)
kidsapp_monkey(keyboard_offline 5000 8 --keyboard --offline)

# Downloads while the child plays: a home whose preferences list photo and rhyme packs that the
# device does not hold yet, so the start-time loaders fetch them at a phone's rate. The home is
# made anew before each run, so the replay line (with --home) repeats it.
math(EXPR downloads_played "5000 / ${monkey_share}")
add_test(NAME kidsapp_monkey_downloads
  COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1/data\" && cp \"$2\" \"$1/data/prefs.xml\" && exec \"$0\" --headless --home \"$1\" --monkey $3 --seed 9 --network wifi --pack-bandwidth 400000"
          $<TARGET_FILE:kidsapp> ${CMAKE_BINARY_DIR}/monkey-downloads-home
          ${CMAKE_CURRENT_SOURCE_DIR}/app/monkey_downloads_prefs.xml ${downloads_played})
set_tests_properties(kidsapp_monkey_downloads PROPERTIES TIMEOUT 900 LABELS monkey
  PASS_REGULAR_EXPRESSION "monkey: passed [^\n]*\nmonkey: modes shown: [^\n]*; modes missed: none;")

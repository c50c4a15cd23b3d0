# The sound effects and the music. The generators are built and run only on
# request (target generate_sounds); their output in sounds/ is committed, so
# the normal build compiles the files as they are.

add_executable(make_sounds EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/sound/make_sounds.cpp)
add_executable(make_music EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/sound/make_music.cpp)
add_custom_target(generate_sounds
  COMMAND make_sounds ${CMAKE_CURRENT_SOURCE_DIR}/sounds
  COMMAND make_music ${CMAKE_CURRENT_SOURCE_DIR}/sounds
  DEPENDS make_sounds make_music
  COMMENT "Writing the 23 wave files and 3 MIDI files into resources/sounds"
  VERBATIM)

set(quendo_sound_files)
foreach(id RANGE 101 123)
  list(APPEND quendo_sound_files sounds/${id}.wav)
endforeach()
foreach(id RANGE 101 103)
  set_source_files_properties(sounds/${id}.mid PROPERTIES QT_RESOURCE_ALIAS music/${id}.mid)
  list(APPEND quendo_sound_files sounds/${id}.mid)
endforeach()
qt_add_resources(quendo_audio "sounds" PREFIX "/" FILES ${quendo_sound_files})

# The music's soundfont: only the presets the three pieces play, cut at build
# time from Debian's General MIDI soundfont (sound/make_soundfont.cpp), so
# FluidSynth holds a few hundred zones instead of two thousand. Beside the
# executable in the build tree, in share/quendo when installed. Built without
# Debian's soundfont there is none, and the music takes the whole set it
# finds at run time.
set(QUENDO_GM_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH
    "The General MIDI soundfont the music's own soundfont is cut from")
add_executable(make_soundfont EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/sound/make_soundfont.cpp)
if(EXISTS ${QUENDO_GM_SOUNDFONT})
  set(pieces)
  foreach(id RANGE 101 103)
    list(APPEND pieces ${CMAKE_CURRENT_SOURCE_DIR}/sounds/${id}.mid)
  endforeach()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/quendo.sf2
    COMMAND make_soundfont ${QUENDO_GM_SOUNDFONT} ${CMAKE_BINARY_DIR}/quendo.sf2 ${pieces}
    DEPENDS make_soundfont ${QUENDO_GM_SOUNDFONT} ${pieces}
    COMMENT "Cutting the music's soundfont from ${QUENDO_GM_SOUNDFONT}"
    VERBATIM)
  add_custom_target(quendo_soundfont ALL DEPENDS ${CMAKE_BINARY_DIR}/quendo.sf2)
  install(FILES ${CMAKE_BINARY_DIR}/quendo.sf2 DESTINATION ${CMAKE_INSTALL_DATADIR}/quendo)
endif()

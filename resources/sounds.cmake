# The sound effects and the music. The generators are built and run only on
# request (target generate_sounds); their output in sounds/ is committed, so
# the normal build compiles the files as they are.

add_executable(make_sounds EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/sound/make_sounds.cpp)
add_executable(make_music EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/sound/make_music.cpp)
add_custom_target(generate_sounds
  COMMAND make_sounds ${CMAKE_CURRENT_SOURCE_DIR}/sounds
  COMMAND make_music ${CMAKE_CURRENT_SOURCE_DIR}/sounds
  DEPENDS make_sounds make_music
  COMMENT "Writing the 22 wave files and 3 MIDI files into resources/sounds"
  VERBATIM)

set(quendo_sound_files)
foreach(id RANGE 101 122)
  list(APPEND quendo_sound_files sounds/${id}.wav)
endforeach()
foreach(id RANGE 101 103)
  set_source_files_properties(sounds/${id}.mid PROPERTIES QT_RESOURCE_ALIAS music/${id}.mid)
  list(APPEND quendo_sound_files sounds/${id}.mid)
endforeach()
qt_add_resources(quendo_audio "sounds" PREFIX "/" FILES ${quendo_sound_files})

# The help pages, one per language, compiled into the main window's library.
# Their pictures come from pictures/ through the program's own resources.
set(QUENDO_HELP_DIR ${CMAKE_CURRENT_SOURCE_DIR}/help)
set(quendo_help_files)
foreach(code de en it es fr)
  list(APPEND quendo_help_files ${QUENDO_HELP_DIR}/help_${code}.html)
endforeach()
qt_add_resources(quendo_mainwindow "help"
  PREFIX "/help"
  BASE ${QUENDO_HELP_DIR}
  FILES ${quendo_help_files}
  OUTPUT_TARGETS quendo_help_targets)
# As with the pictures: the helper target writes the resource file before its
# object is compiled, so a parallel build never compiles half a file.
if(quendo_help_targets)
  set_target_properties(${quendo_help_targets} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  if(TARGET quendo_mainwindow_help)
    foreach(t IN LISTS quendo_help_targets)
      add_dependencies(${t} quendo_mainwindow_help)
    endforeach()
  endif()
endif()

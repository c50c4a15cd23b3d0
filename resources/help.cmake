# The help pages, one per language, compiled into the main window's library.
# Their pictures come from pictures/ through the program's own resources.
set(QUENDO_HELP_DIR ${CMAKE_CURRENT_SOURCE_DIR}/help)
set(quendo_help_files)
foreach(code de en it es fr)
  list(APPEND quendo_help_files ${QUENDO_HELP_DIR}/help_${code}.html)
endforeach()
list(APPEND quendo_help_files ${QUENDO_HELP_DIR}/help.css)
qt_add_resources(quendo_mainwindow "help"
  PREFIX "/help"
  BASE ${QUENDO_HELP_DIR}
  FILES ${quendo_help_files}
  OUTPUT_TARGETS quendo_help_targets)
quendo_rcc_before_object(quendo_help_targets quendo_mainwindow_help)

# Our pictures. The PNG files in pictures/ are compiled into the program; they
# are drawn by the generator in art/, which building the program never runs,
# so the art does not change with the fonts of the building machine (the tests
# build it: test_pictures compares its output with the committed files).
#   cmake --build <build> --target quendo_regenerate_pictures   (all pictures)
#   cmake --build <build> --target quendo_contact_sheet         (docs/themes.png)
set(QUENDO_PICTURES_DIR ${CMAKE_CURRENT_SOURCE_DIR}/pictures)
file(GLOB quendo_picture_files RELATIVE ${QUENDO_PICTURES_DIR} CONFIGURE_DEPENDS ${QUENDO_PICTURES_DIR}/*.png)
list(SORT quendo_picture_files)
list(TRANSFORM quendo_picture_files PREPEND ${QUENDO_PICTURES_DIR}/ OUTPUT_VARIABLE quendo_picture_paths)
qt_add_resources(quendo_pictures "pictures"
  PREFIX "/pictures"
  BASE ${QUENDO_PICTURES_DIR}
  FILES ${quendo_picture_paths}
  OUTPUT_TARGETS quendo_picture_targets)
quendo_rcc_before_object(quendo_picture_targets quendo_pictures_pictures)

# The splash's pictures also as ready pixels (make_pixels.cpp): shown before
# anything else, they are not decoded at the start.
set(quendo_ready_pictures info_1 info_2 flag_0 flag_1 flag_3 flag_5 flag_6)
add_executable(make_pixels EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/make_pixels.cpp)
target_link_libraries(make_pixels PRIVATE Qt6::Gui)
set(quendo_ready_args)
set(quendo_ready_pngs)
foreach(name ${quendo_ready_pictures})
  list(APPEND quendo_ready_args ":/pictures/${name}.png=${QUENDO_PICTURES_DIR}/${name}.png")
  list(APPEND quendo_ready_pngs ${QUENDO_PICTURES_DIR}/${name}.png)
endforeach()
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/ReadyPixels.cpp
  COMMAND make_pixels ${CMAKE_CURRENT_BINARY_DIR}/ReadyPixels.cpp ${quendo_ready_args}
  DEPENDS make_pixels ${quendo_ready_pngs}
  COMMENT "Turning the splash's pictures into ready pixels"
  VERBATIM)
add_custom_target(quendo_ready_pixels DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/ReadyPixels.cpp)
target_sources(quendo_pictures PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/ReadyPixels.cpp)
add_dependencies(quendo_pictures quendo_ready_pixels)

file(GLOB quendo_art_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/art/*.h)
list(FILTER quendo_art_sources EXCLUDE REGEX "contact_sheet\\.cpp$")
add_executable(quendo_art EXCLUDE_FROM_ALL ${quendo_art_sources})
target_link_libraries(quendo_art PRIVATE Qt6::Gui quendo_game)
target_include_directories(quendo_art PRIVATE ${QUENDO_SRC})
target_compile_definitions(quendo_art PRIVATE QUENDO_MOTIF_NAMES="${CMAKE_CURRENT_SOURCE_DIR}/art/motif_names.tsv")
quendo_use_pch(quendo_art)

add_custom_target(quendo_regenerate_pictures
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:quendo_art> ${QUENDO_PICTURES_DIR}
  DEPENDS quendo_art
  COMMENT "Drawing every built-in picture into resources/pictures"
  VERBATIM)

add_executable(quendo_contact_sheet_tool EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/art/contact_sheet.cpp)
target_link_libraries(quendo_contact_sheet_tool PRIVATE Qt6::Gui quendo_game)
target_include_directories(quendo_contact_sheet_tool PRIVATE ${QUENDO_SRC})
add_custom_target(quendo_contact_sheet
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:quendo_contact_sheet_tool>
          ${QUENDO_PICTURES_DIR} ${CMAKE_SOURCE_DIR}/docs/themes.png
  DEPENDS quendo_contact_sheet_tool
  COMMENT "Drawing the overview of all strips and backgrounds into docs/themes.png"
  VERBATIM)

# What the built-in motifs show, in the five languages, for screen readers; the
# table stands beside the motif lists of art/ and is compiled into the program.
qt_add_resources(quendo_pictures "motifs"
  PREFIX "/motifs"
  BASE ${CMAKE_CURRENT_SOURCE_DIR}/art
  FILES ${CMAKE_CURRENT_SOURCE_DIR}/art/motif_names.tsv
  OUTPUT_TARGETS quendo_motif_targets)
quendo_rcc_before_object(quendo_motif_targets quendo_pictures_motifs)

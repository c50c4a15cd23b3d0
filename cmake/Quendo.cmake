# Helpers that keep every folder's CMakeLists.txt a few lines long.

# The Qt headers most files include, compiled once by quendo_pch and reused by
# every target of Qt code (quendo_use_pch). A reused header must be made with
# the same options and with no macro that a target defines otherwise, so the
# maker links the Qt modules and FluidSynth (whose flags define the C library's
# feature macros) but not Qt Test, whose macros name each target's own
# folders; Qt Test's headers only need its include folder.
if(QUENDO_PCH)
  # FluidSynth's flags bring -pthread to the audio code, and clang refuses a
  # header made with other thread settings; every target gets it (Qt code is threaded anyway).
  add_compile_options(-pthread)
  add_library(quendo_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
  target_link_libraries(quendo_pch PUBLIC Qt6::Widgets Qt6::PrintSupport Qt6::Svg Qt6::Multimedia PkgConfig::FLUIDSYNTH)
  target_include_directories(quendo_pch PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  set_target_properties(quendo_pch PROPERTIES AUTOMOC OFF)
  target_precompile_headers(quendo_pch PRIVATE
    <algorithm> <functional> <memory> <optional> <vector>
    <QApplication> <QByteArray> <QDialog> <QDir> <QFile> <QFileInfo> <QFrame> <QImage> <QLabel>
    <QLineEdit> <QListWidget> <QMap> <QPainter> <QPixmap> <QPointer> <QProcess> <QPushButton>
    <QRegularExpression> <QScreen> <QStandardPaths> <QString> <QStringList> <QTemporaryDir> <QTimer>
    <QtTest>)
endif()

function(quendo_use_pch target)
  if(QUENDO_PCH)
    target_precompile_headers(${target} REUSE_FROM quendo_pch)
  endif()
endfunction()

# quendo_library(<folder> DEPS ...): the static library quendo_<folder> made of
# every .cpp file of the folder, so that adding a file needs no edit here.
function(quendo_library name)
  cmake_parse_arguments(Q "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources MATCHES "\\.cpp")
    # A folder whose code has not been written yet still takes part in the links.
    add_library(quendo_${name} INTERFACE)
    target_link_libraries(quendo_${name} INTERFACE ${Q_DEPS})
    return()
  endif()
  add_library(quendo_${name} STATIC ${sources})
  target_include_directories(quendo_${name} PUBLIC ${QUENDO_SRC})
  target_link_libraries(quendo_${name} PUBLIC ${Q_DEPS})
  quendo_use_pch(quendo_${name})
endfunction()

# quendo_test(<name> SOURCES ... DEPS ...): a Qt Test executable run by CTest on the
# offscreen platform, with its own config/data/runtime folders so that no test
# touches the real user's files.
function(quendo_test name)
  cmake_parse_arguments(Q "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${Q_DEPS})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  quendo_use_pch(${name})
  set(home ${CMAKE_BINARY_DIR}/testhome/${name})
  file(MAKE_DIRECTORY ${home}/config ${home}/data ${home}/runtime)
  file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;XDG_RUNTIME_DIR=${home}/runtime;QUENDO_TEST_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}"
    LABELS "${Q_LABELS}")
endfunction()

# quendo_rcc_before_object(<targets variable> <helper target>): the rcc step of
# qt_add_resources belongs to two targets (the resource object library and a
# helper target); in a parallel build one may compile the file while the other
# rewrites it, and the resources would silently be missing. The helper target
# finishes first, and automoc (nothing to moc here) stays out of it.
function(quendo_rcc_before_object targets_var helper)
  if(${targets_var})
    set_target_properties(${${targets_var}} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    if(TARGET ${helper})
      foreach(t IN LISTS ${targets_var})
        add_dependencies(${t} ${helper})
      endforeach()
    endif()
  endif()
endfunction()

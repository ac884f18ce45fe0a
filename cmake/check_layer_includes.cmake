# Checks that the sources of one layer of src/ include only their own
# folder and the layers below it; run at build time by CMakeLists.txt.
#   cmake -DLAYER=name -DALLOWED=a,b,c -DFOLDER=src/name -DSTAMP=file -P this
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" allowed "${ALLOWED}")
file(GLOB sources "${FOLDER}/*.h" "${FOLDER}/*.cc")
set(upward "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^#include \"[A-Za-z0-9_]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([A-Za-z0-9_]+)/.*" "\\1" folder "${line}")
    if(NOT folder IN_LIST allowed)
      get_filename_component(name "${source}" NAME)
      string(APPEND upward "\n  src/${LAYER}/${name}: ${line}")
    endif()
  endforeach()
endforeach()
if(upward)
  message(FATAL_ERROR
    "${LAYER} may include only ${ALLOWED}; these run upward or sideways:"
    "${upward}")
endif()
get_filename_component(stamp_folder "${STAMP}" DIRECTORY)
file(MAKE_DIRECTORY "${stamp_folder}")
file(TOUCH "${STAMP}")

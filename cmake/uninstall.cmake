# Removes every file that `cmake --install` put in place, as listed in the
# build folder's install_manifest.txt (one path a line). Folders stay: they
# may hold other programs' files. Run as
#   cmake -DMANIFEST=<build>/install_manifest.txt -P cmake/uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing "
                      "(cmake --install writes it).")
endif()
file(STRINGS "${MANIFEST}" installed)
set(failed "")
foreach(file IN LISTS installed)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
      list(APPEND failed "${file}")
    endif()
  else()
    message(STATUS "Already gone: ${file}")
  endif()
endforeach()
if(failed)
  list(JOIN failed "\n  " failed_lines)
  message(FATAL_ERROR "Could not remove:\n  ${failed_lines}")
endif()

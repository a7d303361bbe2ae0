if(WIN32)
  # Windows: the ZIP, for those who want no installer, with the self-contained Fokuro.exe, its
  # read-me and the licence. The MSI is made by cmake/WindowsInstaller.cmake.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME Fokuro)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_FILE_NAME Fokuro-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};fokuro;/")
  install(FILES ${FOKURO_WINDOWS_README} DESTINATION . COMPONENT fokuro)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT fokuro)
  include(CPack)
  return()
endif()

# One Debian package, fokuro, holding only the install component "fokuro": the program and its
# desktop files. Tests and tools have no install rules, and any rule without this component is
# left out of the package too.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fokuro)

# The package's version is the Debian changelog's newest entry; its upstream part must be the
# project's version.
set(debian_changelog ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${debian_changelog})
file(STRINGS ${debian_changelog} newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^fokuro \\(([^-)]+)-([^)]+)\\)")
  message(FATAL_ERROR "packaging/debian/changelog: no version in \"${newest_entry}\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/debian/changelog is at ${CMAKE_MATCH_1}, "
                      "the project at ${PROJECT_VERSION}")
endif()
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})

set(CPACK_PACKAGE_VENDOR "Fokuro developers")
# The synopsis; CPack puts it before the extended description below.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "35 mm-equivalent focal lengths for DSLR crop factors")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A one-window desktop program for photographers: pick the camera's crop class\n\
(factor 1.0 to 1.7), type the focal length marked on the lens, a prime or both\n\
ends of a zoom, and read the 35 mm-equivalent lengths. All its texts are\n\
Japanese.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://fokuro.example/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};fokuro;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Fokuro developers <fokuro@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# The Qt, C++ and C library dependencies come from dpkg-shlibdeps. The xcb platform plugin is
# loaded at run time, so no library link names it; without it the window cannot open. The
# dialog's font is IPA Gothic, IPAex Gothic the face it takes when that is missing. F1 and the
# web buttons go through xdg-open; on a Wayland session Qt's Wayland plugin gives the window
# its app id (without it the window still opens through XWayland).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-ipafont-gothic | fonts-ipaexfont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
include(CPack)

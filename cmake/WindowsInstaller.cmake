# Fokuro.exe's two packages share one read-me, as Windows text, and the MSI is made here by
# wixl beside the ZIP CPack makes, at build time so that the tests under Wine can install it.

set(FOKURO_WINDOWS_README ${PROJECT_BINARY_DIR}/package/README.txt)
add_custom_command(
  OUTPUT ${FOKURO_WINDOWS_README}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/docs/windows/README.txt
          -DOUTPUT=${FOKURO_WINDOWS_README} -DPROJECT_VERSION=${PROJECT_VERSION}
          -P ${PROJECT_SOURCE_DIR}/cmake/WindowsText.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/windows/README.txt
          ${PROJECT_SOURCE_DIR}/cmake/WindowsText.cmake
  COMMENT "README.txt as Windows text"
  VERBATIM)

find_program(FOKURO_WIXL wixl REQUIRED)
set(FOKURO_MSI_SOURCE ${PROJECT_SOURCE_DIR}/packaging/windows/Fokuro.wxs)
set(FOKURO_MSI ${PROJECT_BINARY_DIR}/Fokuro-${PROJECT_VERSION}-win64.msi)
# wixl takes no absolute source paths, so everything the MSI holds is gathered in one folder
# and named from there. The program is stripped, as in the ZIP.
set(stage ${PROJECT_BINARY_DIR}/package)
set(icon ${PROJECT_BINARY_DIR}/src/app/win32/app_icon.ico)
add_custom_command(
  OUTPUT ${stage}/Fokuro.exe ${stage}/LICENSE.txt ${stage}/Fokuro.ico
  COMMAND ${CMAKE_STRIP} -o ${stage}/Fokuro.exe $<TARGET_FILE:Fokuro>
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${stage}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${stage}/Fokuro.ico
  DEPENDS Fokuro ${PROJECT_SOURCE_DIR}/LICENSE ${icon}
  VERBATIM)

# One product code a version, derived from the upgrade code: the same version installed
# again is the same product, never a second entry.
set(FOKURO_MSI_UPGRADE_CODE D3AD4712-AA8A-4289-B395-FE34FEFE6919)
file(READ ${FOKURO_MSI_SOURCE} wxs)
if(NOT wxs MATCHES "UpgradeCode=\"${FOKURO_MSI_UPGRADE_CODE}\"")
  message(FATAL_ERROR "${FOKURO_MSI_SOURCE}: upgrade code is not ${FOKURO_MSI_UPGRADE_CODE}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FOKURO_MSI_SOURCE})
string(UUID product_code NAMESPACE ${FOKURO_MSI_UPGRADE_CODE} NAME ${PROJECT_VERSION}
       TYPE SHA1 UPPER)

# The defines the .wxs needs apart from the version and product code, to be run in the
# stage; the upgrade test builds a later version from the same source with them.
set(FOKURO_MSI_STAGE ${stage})
set(FOKURO_MSI_DEFINES -D Program=Fokuro.exe -D ReadMe=README.txt -D Licence=LICENSE.txt
                       -D Icon=Fokuro.ico)
add_custom_command(
  OUTPUT ${FOKURO_MSI}
  COMMAND ${FOKURO_WIXL} -a x64 -D Version=${PROJECT_VERSION} -D ProductCode=${product_code}
          ${FOKURO_MSI_DEFINES} -o ${FOKURO_MSI} ${FOKURO_MSI_SOURCE}
  DEPENDS ${FOKURO_MSI_SOURCE} ${stage}/Fokuro.exe ${stage}/LICENSE.txt ${stage}/Fokuro.ico
          ${FOKURO_WINDOWS_README}
  WORKING_DIRECTORY ${stage}
  COMMENT "Windows installer ${FOKURO_MSI}"
  VERBATIM)
add_custom_target(fokuro-msi ALL DEPENDS ${FOKURO_MSI})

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

# The tools are looked for here too, so that a machine without them fails at configuring.
find_program(FOKURO_WIXL wixl REQUIRED)
find_program(FOKURO_MSIINFO msiinfo REQUIRED)
find_program(FOKURO_MSIBUILD msibuild REQUIRED)
set(FOKURO_MSI_SOURCE ${PROJECT_SOURCE_DIR}/packaging/windows/Fokuro.wxs)
set(FOKURO_MSI ${PROJECT_BINARY_DIR}/Fokuro-${PROJECT_VERSION}-win64.msi)
# Everything the MSI holds, gathered in one folder; the program stripped, as in the ZIP.
set(stage ${PROJECT_BINARY_DIR}/package)
set(icon ${PROJECT_BINARY_DIR}/src/app/win32/app_icon.ico)
add_custom_command(
  OUTPUT ${stage}/Fokuro.exe ${stage}/LICENSE.txt ${stage}/Fokuro.ico
  COMMAND ${CMAKE_STRIP} -o ${stage}/Fokuro.exe $<TARGET_FILE:Fokuro>
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${stage}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${stage}/Fokuro.ico
  DEPENDS Fokuro ${PROJECT_SOURCE_DIR}/LICENSE ${icon}
  VERBATIM)

set(FOKURO_MSI_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/WindowsInstallerBuild.cmake)
set(FOKURO_MSI_STAGE ${stage})
add_custom_command(
  OUTPUT ${FOKURO_MSI}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${FOKURO_MSI_SOURCE} -DSTAGE=${stage}
          -DVERSION=${PROJECT_VERSION} -DOUTPUT=${FOKURO_MSI} -P ${FOKURO_MSI_SCRIPT}
  DEPENDS ${FOKURO_MSI_SOURCE} ${FOKURO_MSI_SCRIPT} ${stage}/Fokuro.exe ${stage}/LICENSE.txt
          ${stage}/Fokuro.ico ${FOKURO_WINDOWS_README}
  COMMENT "Windows installer ${FOKURO_MSI}"
  VERBATIM)
add_custom_target(fokuro-msi ALL DEPENDS ${FOKURO_MSI})

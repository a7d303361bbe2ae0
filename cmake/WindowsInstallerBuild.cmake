# Builds one MSI of Fokuro with wixl from the .wxs, its files named from the stage folder
# (wixl takes no absolute source paths). The tests build a later version with it too.
#
#   cmake -DSOURCE=Fokuro.wxs -DSTAGE=folder -DVERSION=1.2.3.4 -DOUTPUT=out.msi
#         -P WindowsInstallerBuild.cmake
foreach(variable IN ITEMS SOURCE STAGE VERSION OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "WindowsInstallerBuild.cmake: ${variable} not set")
  endif()
endforeach()
foreach(tool IN ITEMS wixl msiinfo msibuild)
  find_program(${tool}_path ${tool} REQUIRED)
endforeach()

# One product code a version, derived from the upgrade code: the same version installed
# again is the same product, never a second entry; another version is another product.
file(READ ${SOURCE} wxs)
if(NOT wxs MATCHES "UpgradeCode=\"([0-9A-F-]+)\"")
  message(FATAL_ERROR "${SOURCE}: no UpgradeCode")
endif()
string(UUID product_code NAMESPACE ${CMAKE_MATCH_1} NAME ${VERSION} TYPE SHA1 UPPER)

execute_process(
  COMMAND ${wixl_path} -a x64 --define=Version=${VERSION} --define=ProductCode=${product_code}
          --define=Program=Fokuro.exe --define=ReadMe=README.txt --define=Licence=LICENSE.txt
          --define=Icon=Fokuro.ico -o ${OUTPUT} ${SOURCE}
  WORKING_DIRECTORY ${STAGE}
  COMMAND_ERROR_IS_FATAL ANY)

# wixl drops IncludeMaximum, and Windows compares only three fields of a version: without the
# flag a later build that changes only the fourth would not replace this one.
set(table ${OUTPUT}.Upgrade.idt)
execute_process(COMMAND ${msiinfo_path} export ${OUTPUT} Upgrade OUTPUT_FILE ${table}
                COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS ${table} rows)
set(fixed "")
set(older_rows 0)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "\r$" "" row "${row}")
  if(row MATCHES "^(.*\t)([0-9]+)(\t[^\t]*\tFOKURO_OLDER_FOUND)$")
    math(EXPR attributes "${CMAKE_MATCH_2} | 512")  # msidbUpgradeAttributesVersionMaxInclusive
    set(row "${CMAKE_MATCH_1}${attributes}${CMAKE_MATCH_3}")
    math(EXPR older_rows "${older_rows} + 1")
  endif()
  string(APPEND fixed "${row}\r\n")
endforeach()
if(NOT older_rows EQUAL 1)
  message(FATAL_ERROR "${OUTPUT}: ${older_rows} upgrade rows for FOKURO_OLDER_FOUND, not 1")
endif()
file(WRITE ${table} "${fixed}")
execute_process(COMMAND ${msibuild_path} ${OUTPUT} -i ${table} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${table})

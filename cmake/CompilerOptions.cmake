# Every product is one IEEE 754 multiplication rounded once: no contraction into fused
# multiply-add and no fast-math anywhere in the build.
add_compile_options(-ffp-contract=off -fno-fast-math)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
                    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(FOKURO_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

if(FOKURO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Debian's release flags: fortified functions, stack protector, PIE, read-only relocations
# bound at start. Build paths are mapped away so that two builds give the same bytes.
if(FOKURO_DEBIAN_BUILDFLAGS)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags_${kind} UNIX_COMMAND "${flags_${kind}}")
    # dpkg-buildflags maps its own working folder; ours are mapped below. The optimisation
    # level and debug information stay the build type's.
    list(FILTER flags_${kind} EXCLUDE REGEX "^-ffile-prefix-map=|^-O[0-9s]?$|^-g$")
  endforeach()
  add_compile_options(${flags_CPPFLAGS} ${flags_CXXFLAGS})
  add_link_options(${flags_LDFLAGS})
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

# The Win32 calls are the wide ones throughout; texts meet the framework in UTF-8.
if(WIN32)
  add_compile_definitions(UNICODE _UNICODE NOMINMAX)
endif()

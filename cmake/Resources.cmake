# veltra_embed_resources(<target> TYPE <type> FILES <file>... [NAMES <name>...])
#
# Compiles files into <target> as module resources of one type, found at run
# time with FindResource/LoadResource (platform/resources.h) by the module's
# handle, the type and each file's name. TYPE is a type name ("XML_DATA"), a
# number, or one of the RT_ constants (RT_RCDATA, RT_HTML, ...). NAMES gives
# one name or number per file, in order; without it each resource is named
# after its file (for example "config.xml"). The bytes are the file's bytes,
# followed by a zero byte that the size does not count, so a text can be
# used in place. The generated source is rebuilt when a file changes.
#
# Use it on a shared library or a program: in a static library the linker
# may drop the object that registers the resources.
#
# The same file, run as a script (cmake -P) with VELTRA_RESOURCE_MANIFEST and
# VELTRA_RESOURCE_OUTPUT, writes the generated source.

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED VELTRA_RESOURCE_MANIFEST)
  include(${VELTRA_RESOURCE_MANIFEST})

  # A C++ expression for a resource type or name.
  function(_veltra_resource_id text out)
    if(text MATCHES "^[0-9]+$")
      if(text GREATER 65535)
        message(FATAL_ERROR "Resource number ${text} is above 65535")
      endif()
      set(${out} "MAKEINTRESOURCE(${text})" PARENT_SCOPE)
    elseif(text MATCHES "^RT_[A-Z]+$")
      set(${out} "${text}" PARENT_SCOPE)
    elseif(text MATCHES "^[A-Za-z0-9_.+-]+$")
      set(${out} "L\"${text}\"" PARENT_SCOPE)
    else()
      message(FATAL_ERROR "Resource name \"${text}\" may hold only letters, digits and _ . + -")
    endif()
  endfunction()

  _veltra_resource_id("${RESOURCE_TYPE}" type_expr)
  string(REPEAT "[0-9a-f]" 32 line_pattern)
  set(arrays "")
  set(entries "")
  list(LENGTH RESOURCE_FILES count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET RESOURCE_FILES ${i} file)
    list(GET RESOURCE_NAMES ${i} name)
    _veltra_resource_id("${name}" name_expr)
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    string(REGEX REPLACE "(${line_pattern})" "\\1\n    " hex "${hex}")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "// ${file}\nalignas(16) const unsigned char kResource${i}[] = {\n    ${bytes}0x00};\n\n")
    string(APPEND entries "    {${type_expr}, ${name_expr}, 0, kResource${i}, ${size}},\n")
  endforeach()

  set(text "// Generated from resource files by veltra_embed_resources; do not edit.\n")
  string(APPEND text "#include \"platform/resources.h\"\n\nnamespace {\n\n${arrays}")
  string(APPEND text "const ::platform::ResourceEntry kResources[] = {\n${entries}};\n\n")
  string(APPEND text "PLATFORM_MODULE_RESOURCES(kResources);\n\n}  // namespace\n")
  file(WRITE "${VELTRA_RESOURCE_OUTPUT}.tmp" "${text}")
  file(RENAME "${VELTRA_RESOURCE_OUTPUT}.tmp" "${VELTRA_RESOURCE_OUTPUT}")
  return()
endif()

function(veltra_embed_resources target)
  cmake_parse_arguments(A "" "TYPE" "FILES;NAMES" ${ARGN})
  if(NOT A_TYPE OR NOT A_FILES)
    message(FATAL_ERROR "veltra_embed_resources(${target}): TYPE and FILES are required")
  endif()
  set(files "")
  set(names "")
  foreach(file IN LISTS A_FILES)
    get_filename_component(absolute "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND files "${absolute}")
    get_filename_component(file_name "${file}" NAME)
    list(APPEND names "${file_name}")
  endforeach()
  if(A_NAMES)
    list(LENGTH A_NAMES name_count)
    list(LENGTH files file_count)
    if(NOT name_count EQUAL file_count)
      message(FATAL_ERROR "veltra_embed_resources(${target}): one name per file is needed")
    endif()
    set(names "${A_NAMES}")
  endif()

  # Each call gets its own generated source.
  get_property(number TARGET ${target} PROPERTY VELTRA_RESOURCE_SOURCES)
  if(NOT number)
    set(number 0)
  endif()
  math(EXPR number "${number} + 1")
  set_property(TARGET ${target} PROPERTY VELTRA_RESOURCE_SOURCES ${number})

  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources")
  set(manifest "${dir}/resources_${number}.cmake")
  set(output "${dir}/resources_${number}.cpp")
  file(CONFIGURE OUTPUT "${manifest}" CONTENT
       "set(RESOURCE_TYPE [==[@A_TYPE@]==])\nset(RESOURCE_FILES [==[@files@]==])\nset(RESOURCE_NAMES [==[@names@]==])\n"
       @ONLY)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DVELTRA_RESOURCE_MANIFEST=${manifest} -DVELTRA_RESOURCE_OUTPUT=${output}
            -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    DEPENDS "${manifest}" ${files} "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    COMMENT "Embedding ${A_TYPE} resources in ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
  # Data only, and every generated source names its table alike: compiled
  # on its own, never in a unity batch.
  set_source_files_properties("${output}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  if(NOT target STREQUAL "platform")
    target_link_libraries(${target} PRIVATE platform)
  endif()
endfunction()

# Installs the build into a fresh prefix and checks what a desktop needs is there and valid,
# then starts the installed window at a file. Arguments: BUILD_DIR, PREFIX, SAMPLE.
set(id com.brackwater.Tarnwick)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} OUTPUT_QUIET
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
  bin/tarnwick bin/tarnwick-cli
  share/tarnwick/data/config.ini share/tarnwick/data/help/help.css
  share/tarnwick/data/help/en/index.html share/tarnwick/data/help/ru/index.html share/tarnwick/UI/0x00.ini
  share/applications/${id}.desktop share/metainfo/${id}.metainfo.xml share/mime/packages/${id}.xml
  share/icons/hicolor/scalable/apps/${id}.svg share/doc/tarnwick/README.md share/doc/tarnwick/copyright
  share/doc/tarnwick/changelog.Debian.gz share/man/man1/tarnwick.1.gz share/man/man1/tarnwick-cli.1.gz)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
foreach(path ${expected})
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# Each PNG is the size its folder names: width and height follow the signature and IHDR.
foreach(size 16 24 32 48 64 128 256)
  file(READ ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${id}.png header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 16 dimensions)
  math(EXPR width "0x${dimensions}" OUTPUT_FORMAT DECIMAL)
  math(EXPR expected_dimensions "(${size} << 32) | ${size}" OUTPUT_FORMAT DECIMAL)
  if(NOT width EQUAL expected_dimensions)
    message(FATAL_ERROR "${size}x${size} icon has the header ${header}")
  endif()
endforeach()

function(validate tool)
  find_program(program ${tool})
  if(program)
    execute_process(COMMAND ${program} ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed)
      message(FATAL_ERROR "${tool} ${ARGN}: ${output}")
    endif()
    message(STATUS "${tool}: valid")
  else()
    message(STATUS "${tool} is not installed: not checked")
  endif()
  unset(program CACHE)
endfunction()
validate(desktop-file-validate ${PREFIX}/share/applications/${id}.desktop)
validate(appstreamcli validate --no-net ${PREFIX}/share/metainfo/${id}.metainfo.xml)
# The database built from the file types knows both, by their file name endings.
validate(update-mime-database ${PREFIX}/share/mime)
if(EXISTS ${PREFIX}/share/mime/globs2)
  file(READ ${PREFIX}/share/mime/globs2 globs)
  foreach(glob "application/x-sims3-package:\\*\\.package" "application/x-sims3pack:\\*\\.sims3pack")
    if(NOT globs MATCHES "${glob}")
      message(FATAL_ERROR "the MIME database lacks ${glob}")
    endif()
  endforeach()
endif()

# Each manual page renders without a warning, read as lintian reads it (man, else groff).
find_program(gzip gzip REQUIRED)
find_program(man man)
find_program(groff groff)
foreach(page tarnwick tarnwick-cli)
  set(file ${PREFIX}/share/man/man1/${page}.1.gz)
  if(man)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
                            ${man} --warnings -E UTF-8 -l -Tutf8 -Z ${file}
                    OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE failed)
  elseif(groff)
    execute_process(COMMAND ${gzip} -dc ${file} COMMAND ${groff} -man -Tutf8 -ww -z
                    OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE failed)
  else()
    message(STATUS "neither man nor groff is installed: ${page}.1 not rendered")
    continue()
  endif()
  if(failed OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${page}.1 does not render cleanly (${failed}):\n${warnings}")
  endif()
  message(STATUS "${page}.1: renders without warnings")
endforeach()

# The page of tarnwick-cli has an entry for every command its usage lists.
set(asan_options ASAN_OPTIONS=new_delete_type_mismatch=0:alloc_dealloc_mismatch=0:detect_leaks=0)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${asan_options} ${PREFIX}/bin/tarnwick-cli --help
                OUTPUT_VARIABLE usage RESULT_VARIABLE result)
execute_process(COMMAND ${gzip} -dc ${PREFIX}/share/man/man1/tarnwick-cli.1.gz OUTPUT_VARIABLE cli_page
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\n  tarnwick-cli [a-z-]+" commands "${usage}")
list(LENGTH commands count)
if(NOT result EQUAL 0 OR count EQUAL 0)
  message(FATAL_ERROR "tarnwick-cli --help (${result}) lists ${count} commands:\n${usage}")
endif()
foreach(line ${commands})
  string(REGEX REPLACE ".* " "" command "${line}")
  string(REPLACE "-" "\\-" escaped "${command}")
  string(FIND "${cli_page}" "\n.TP\n.B ${escaped} " at)
  if(at EQUAL -1)
    message(FATAL_ERROR "tarnwick-cli.1 has no entry for the command ${command}")
  endif()
endforeach()

# "tarnwick PATH" from the installed tree: the first report shows that file.
set(home ${PREFIX}/home)
file(MAKE_DIRECTORY ${home})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${home} QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
          ${asan_options} TARNWICK_WIDGETS=${home}/widgets.json ${PREFIX}/bin/tarnwick ${SAMPLE}
  RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0 OR NOT EXISTS ${home}/widgets.json)
  message(FATAL_ERROR "the installed tarnwick did not show its first report: ${result}")
endif()
file(READ ${home}/widgets.json widgets)
string(JSON count LENGTH "${widgets}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${widgets}" ${i} name)
  if(name STREQUAL "panelMainCaption")
    string(JSON caption GET "${widgets}" ${i} text)
  endif()
endforeach()
if(NOT caption MATCHES "sample\\.package")
  message(FATAL_ERROR "the window did not open at ${SAMPLE}: caption \"${caption}\"")
endif()
if(NOT EXISTS ${home}/Brackwater/Tarnwick/data/help/ru/index.html)
  message(FATAL_ERROR "the working folder did not get the installed help")
endif()

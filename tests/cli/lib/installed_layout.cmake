# Checks of an installed or packaged game, shared by the install and the package tests. Each
# calls fail(MESSAGE...), which the including test defines.

# The page is compressed as Debian wants it (gzip -9n: no name, no time stamp), man formats it
# without a warning, and it names every option that the program's --help gives.
function(check_manual_page page program)
  file(READ ${page} header LIMIT 10 HEX)
  if(NOT header STREQUAL "1f8b0800000000000203")
    fail("${page} is not compressed with gzip -9n (no name, no time): header ${header}")
  endif()
  # As lintian runs it: any message of groff's on standard error is a fault of the page.
  execute_process(COMMAND env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
                          man --warnings -E UTF-8 -l -Tutf8 -Z ${page}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE warnings)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    fail("man --warnings on ${page}: status ${status}\n${warnings}")
  endif()
  execute_process(COMMAND env LC_ALL=C.UTF-8 MANWIDTH=200 man -l ${page}
                  RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE err)
  execute_process(COMMAND ${program} --help RESULT_VARIABLE help_status OUTPUT_VARIABLE help)
  string(REGEX MATCHALL "--[a-z-]+" options "${help}")
  if(NOT status EQUAL 0 OR NOT help_status EQUAL 0 OR NOT options)
    fail("man -l ${page}: status ${status} ${err}; ${program} --help: status ${help_status}")
  endif()
  list(REMOVE_DUPLICATES options)
  foreach(needed ${options} NAME SYNOPSIS OPTIONS KEYS FILES "SEE ALSO" "Alt+Enter" F11
                 "/usr/share/tempo/content" "tempo/Data" "automation.md")
    string(FIND "${text}" "${needed}" at)
    if(at EQUAL -1)
      fail("the manual page lacks '${needed}':\n${text}")
    endif()
  endforeach()
endfunction()

# The machine-readable copyright file (DEP-5) gives the whole package the repository's licence,
# word for word.
function(check_copyright copyright license)
  file(READ ${copyright} text)
  file(READ ${license} license_text)
  set(format "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
  string(FIND "${text}" "${format}" format_at)
  string(FIND "${text}" "\nFiles: *\nCopyright: " files_at)
  string(FIND "${text}" "\nLicense: Expat\n" stanza_at REVERSE)
  if(NOT format_at EQUAL 0 OR files_at EQUAL -1 OR stanza_at EQUAL -1)
    fail("${copyright} is not a DEP-5 file with one Expat licence for every file:\n${text}")
  endif()
  # The stanza's text is indented one space, its blank lines written " ."; compare the words.
  math(EXPR body_at "${stanza_at} + 16")
  string(SUBSTRING "${text}" ${body_at} -1 stanza)
  string(REGEX REPLACE "\n \\.\n" "\n" stanza "${stanza}")
  string(FIND "${license_text}" "Permission is hereby granted" grant_at)
  string(SUBSTRING "${license_text}" ${grant_at} -1 grant)
  foreach(part stanza grant)
    string(REGEX REPLACE "[ \n]+" " " ${part} "${${part}}")
    string(STRIP "${${part}}" ${part})
  endforeach()
  if(grant_at EQUAL -1 OR NOT stanza STREQUAL grant)
    fail("the licence in ${copyright} is not the one in ${license}:\n${stanza}\n---\n${grant}")
  endif()
endfunction()

# The program plays with the content beside it, not with the build's: a screen that only the
# installed content has is one it offers to start with.
function(check_reads_installed_content program content)
  file(COPY_FILE ${content}/screens/Gallery.json ${content}/screens/InstalledOnly.json)
  execute_process(COMMAND ${program} --help RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  file(REMOVE ${content}/screens/InstalledOnly.json)
  string(FIND "${out}" "InstalledOnly" at)
  if(NOT status EQUAL 0 OR at EQUAL -1)
    fail("${program} does not read the content in ${content}: status ${status}: ${out} ${err}")
  endif()
endfunction()

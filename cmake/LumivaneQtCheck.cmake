# Only the program's windows may link Qt: the libraries, the job cores, lvdev and the tests of
# everything else stay usable without it. At the end of the configure every target is walked through
# what it links, directly or through other targets, and the configure fails on a target outside this
# list that reaches Qt. A window target (or the test program of one) that lands is added here.
set(LUMIVANE_WINDOW_TARGETS
    albavia
    AlbaviaShell
    albavia_shell_tests
    albavia_shell_e2e_tests
    AlbaviaShellDialogs
    albavia_shell_dialogs_tests
    AlbaviaJobDialogs
    albavia_jobdialogs_tests
    AlbaviaUi
    albavia_ui_tests
    AlbaviaTestSupport
    AlbaviaMenuView
    albavia_menuview_tests
    albavia_menuview_e2e_tests
    AlbaviaOrganizer
    albavia_organizer_tests
    albavia_organizer_e2e_tests
    lvui
    skingen
    bitmapgen
    AlbaviaEditing
    albavia_editing_tests
    AlbaviaPreview
    albavia_preview_tests
    AlbaviaTimeline
    albavia_timeline_tests
    AlbaviaAudioTools
    albavia_audiotools_tests
    AlbaviaBurnView
    albavia_burnview_tests
    albavia_burnview_e2e_tests
    AlbaviaProgram
    albavia_program_tests
    albavia_program_e2e_tests
    dvdjob_program
)

# Sets <out> to the chain "target -> ... -> Qt6::Xxx" by which <target> reaches Qt, or empty.
# Results are kept in global properties, so a target shared by many is walked once.
function(_lumivane_qt_chain target out)
  get_property(known GLOBAL PROPERTY _LUMIVANE_QT_CHAIN_${target} SET)
  if(known)
    get_property(chain GLOBAL PROPERTY _LUMIVANE_QT_CHAIN_${target})
    set(${out} "${chain}" PARENT_SCOPE)
    return()
  endif()
  # Marked first so that a cycle of static libraries ends here.
  set_property(GLOBAL PROPERTY _LUMIVANE_QT_CHAIN_${target} "")
  set(links)
  get_target_property(imported ${target} IMPORTED)
  if(NOT imported)
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND links ${direct})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND links ${interface})
  endif()
  set(chain "")
  foreach(item IN LISTS links)
    # A static library's private links reach its users as $<LINK_ONLY:...>.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item MATCHES "^Qt[0-9]*::" OR item MATCHES "Qt[0-9]+[A-Z][a-z]") # a target, or a file or flag
      set(chain "${target} -> ${item}")
    elseif(TARGET ${item})
      _lumivane_qt_chain(${item} below)
      if(below)
        set(chain "${target} -> ${below}")
      endif()
    endif()
    if(chain)
      break()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY _LUMIVANE_QT_CHAIN_${target} "${chain}")
  set(${out} "${chain}" PARENT_SCOPE)
endfunction()

function(_lumivane_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _lumivane_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The library targets (static, shared, interface and object libraries) of <dir> and below; modules are
# plug-ins, not libraries.
function(_lumivane_libraries_below dir out)
  _lumivane_targets_below(${dir} targets)
  set(libraries)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|SHARED|INTERFACE|OBJECT)_LIBRARY$")
      list(APPEND libraries ${target})
    endif()
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()

function(lumivane_check_qt_free)
  _lumivane_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(offenders)
  foreach(target IN LISTS targets)
    if(target IN_LIST LUMIVANE_WINDOW_TARGETS)
      continue()
    endif()
    _lumivane_qt_chain(${target} chain)
    if(chain)
      list(APPEND offenders "  ${chain}\n")
    endif()
  endforeach()
  if(offenders)
    string(JOIN "" text ${offenders})
    message(FATAL_ERROR "Only the program's windows (${LUMIVANE_WINDOW_TARGETS}) may link Qt; these do:\n${text}"
                        "Move what they need out of the windows, or add a new window target to "
                        "LUMIVANE_WINDOW_TARGETS in cmake/LumivaneQtCheck.cmake.")
  endif()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lumivane_check_qt_free)

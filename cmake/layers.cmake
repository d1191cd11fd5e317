# The libraries' layers, lowest first; libraries of one layer are separated by commas. A library
# may link only libraries of a lower layer, so no dependency runs upward and the engine never
# reaches the Linux platform layer or the windows.
set(VT_LAYERS
    "vt_core"
    "vt_platform"
    "vt_store"
    "vt_schedule,vt_organiser,vt_clipboard"
    "vt_script"
    "vt_scripttext,vt_mail,vt_hotkeys"
    "vt_dispatch"
    "vt_app"
    "vt_platform_linux"
    "vt_ui")

# Fails the configure step when a vt_ library links one of its own or a higher layer, or has no
# layer in VT_LAYERS. Called once every library is defined.
function(vt_check_layers)
  set(rank 0)
  foreach(layer IN LISTS VT_LAYERS)
    string(REPLACE "," ";" names "${layer}")
    foreach(name IN LISTS names)
      set(rank_${name} ${rank})
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()

  # Every library of the project, folder by folder.
  set(folders ${PROJECT_SOURCE_DIR})
  set(libraries)
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(target MATCHES "^vt_" AND type MATCHES "_LIBRARY$")
        list(APPEND libraries ${target})
      endif()
    endforeach()
  endwhile()
  if(NOT libraries)
    message(FATAL_ERROR "Layering: no vt_ library found to check")
  endif()

  foreach(library IN LISTS libraries)
    if(NOT DEFINED rank_${library})
      message(FATAL_ERROR "Layering: ${library} has no layer; add it to VT_LAYERS (cmake/layers.cmake)")
    endif()
    get_target_property(links ${library} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      if(link MATCHES "^vt_" AND TARGET ${link})
        if(NOT DEFINED rank_${link})
          message(FATAL_ERROR "Layering: ${link} has no layer; add it to VT_LAYERS (cmake/layers.cmake)")
        endif()
        if(NOT rank_${link} LESS rank_${library})
          message(FATAL_ERROR
            "Layering: ${library} links ${link}, which is not below it (cmake/layers.cmake)")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

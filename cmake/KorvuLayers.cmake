# Layers that the build enforces.
#
# Each layer is one target made of one or more folders of the tree. A layer names the layers
# directly below it; it may include the headers of its own folders and of every layer below it
# (directly or not), and nothing else: each layer target compiles against an include folder
# of its own, build/layers/<target>/, that holds links to exactly those folders. An include of
# a higher layer or of a layer beside it fails to compile ("No such file or directory").
#
#   korvu_layer(korvu_framework STATIC FOLDERS framework BELOW korvu_session)
#   korvu_layer(korvu_core OBJECT FOLDERS platform/core)
#
# A folder that holds the folder of another layer (host/ holds host/plugin/) lends that
# subfolder only to that layer and those above it. Every layer is declared before
# korvu_make_layer_views() runs at the end of the top-level list file.
#
# Programs and tests, at the top, see the whole tree.

set(KORVU_LAYER_VIEWS ${CMAKE_BINARY_DIR}/layers)

# Declares a layer target. OBJECT layers are linked into the shared data-access library; the
# others are static libraries that link the layers below them.
function(korvu_layer target kind)
  cmake_parse_arguments(L "" "" "FOLDERS;BELOW;LINKS" ${ARGN})
  add_library(${target} ${kind})
  set(view ${L_FOLDERS})
  foreach(below IN LISTS L_BELOW)
    get_target_property(below_view ${below} KORVU_VIEW)
    if(NOT below_view)
      message(FATAL_ERROR "${target}: ${below} is not a layer declared before it")
    endif()
    list(APPEND view ${below_view})
  endforeach()
  list(REMOVE_DUPLICATES view)
  set_target_properties(${target} PROPERTIES KORVU_VIEW "${view}")
  target_include_directories(${target} PRIVATE ${KORVU_LAYER_VIEWS}/${target})
  if(NOT kind STREQUAL OBJECT)
    target_link_libraries(${target} PUBLIC ${L_BELOW})
  endif()
  if(L_LINKS)
    target_link_libraries(${target} PUBLIC ${L_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY KORVU_LAYERS ${target})
  set_property(GLOBAL APPEND PROPERTY KORVU_LAYER_FOLDERS ${L_FOLDERS})
endfunction()

# Declares what a target that is no layer of its own (a shared library made of layers) lets
# the layers above it see.
function(korvu_layer_view target)
  set_target_properties(${target} PROPERTIES KORVU_VIEW "${ARGN}")
endfunction()

# Links `folder` of the source tree into `root`. A folder that holds another layer's folder is
# made a real folder whose entries are linked one by one, leaving that subfolder out.
function(_korvu_link_folder root folder claimed)
  set(target_path ${root}/${folder})
  set(inner "")
  foreach(other IN LISTS claimed)
    string(FIND "${other}" "${folder}/" at)
    if(at EQUAL 0)
      list(APPEND inner ${other})
    endif()
  endforeach()
  if(NOT inner)
    get_filename_component(parent ${target_path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${target_path} SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY ${target_path})
  # A new file in such a folder makes the build configure again, so its link appears.
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
       ${CMAKE_SOURCE_DIR}/${folder}/*)
  foreach(entry IN LISTS entries)
    list(FIND claimed ${entry} is_layer)
    set(holds_layer FALSE)
    foreach(other IN LISTS inner)
      string(FIND "${other}" "${entry}/" at)
      if(at EQUAL 0)
        set(holds_layer TRUE)
      endif()
    endforeach()
    if(is_layer EQUAL -1 AND NOT holds_layer)
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${entry} ${root}/${entry} SYMBOLIC)
    elseif(is_layer EQUAL -1)
      _korvu_link_folder(${root} ${entry} "${claimed}")
    endif()
  endforeach()
endfunction()

# Builds every layer's include folder from the layers declared so far.
function(korvu_make_layer_views)
  get_property(layers GLOBAL PROPERTY KORVU_LAYERS)
  get_property(claimed GLOBAL PROPERTY KORVU_LAYER_FOLDERS)
  file(REMOVE_RECURSE ${KORVU_LAYER_VIEWS})
  foreach(target IN LISTS layers)
    get_target_property(view ${target} KORVU_VIEW)
    # The folders of other layers this one does not see stay out of its view.
    set(hidden "")
    foreach(other IN LISTS claimed)
      list(FIND view ${other} seen)
      if(seen EQUAL -1)
        list(APPEND hidden ${other})
      endif()
    endforeach()
    # A folder inside another folder of the view comes with that folder.
    set(roots "")
    foreach(folder IN LISTS view)
      set(nested FALSE)
      foreach(other IN LISTS view)
        string(FIND "${folder}" "${other}/" at)
        if(at EQUAL 0)
          set(nested TRUE)
        endif()
      endforeach()
      if(NOT nested)
        list(APPEND roots ${folder})
      endif()
    endforeach()
    file(MAKE_DIRECTORY ${KORVU_LAYER_VIEWS}/${target})
    foreach(folder IN LISTS roots)
      _korvu_link_folder(${KORVU_LAYER_VIEWS}/${target} ${folder} "${hidden}")
    endforeach()
  endforeach()
endfunction()

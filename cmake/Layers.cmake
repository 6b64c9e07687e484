# One library per folder of the tree, each seeing only its own folder and the
# folders it links: an include against the order of the layers
# (docs/development.md) fails to compile instead of waiting for a review.
#
# Includes name their folder from the project root ("core/files/FileStore.h"),
# so each layer gets an include root of its own in the build folder that holds
# only a link to its folder; the layers it links bring theirs.
#
# zeptra_layer_root(TARGET FOLDER SCOPE): TARGET sees FOLDER (PUBLIC: and so
# does whatever links it).
function(zeptra_layer_root target folder scope)
  set(root "${PROJECT_BINARY_DIR}/layers/${target}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  target_include_directories(${target} ${scope} "${root}")
  set_target_properties(${target} PROPERTIES ZEPTRA_FOLDER "${folder}")
  set_property(GLOBAL APPEND PROPERTY ZEPTRA_LAYERS ${target})
endfunction()

# zeptra_layers_below(TARGET VAR): the layers TARGET links, directly or not.
function(zeptra_layers_below target var)
  set(found "")
  set(seen "")
  # The target's own links, private ones too; then what each of them passes on.
  get_target_property(todo ${target} LINK_LIBRARIES)
  while(todo)
    list(POP_FRONT todo current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(folder ${current} ZEPTRA_FOLDER)
    if(folder)
      list(APPEND found ${current})
    endif()
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND todo ${links})
    endif()
  endwhile()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# zeptra_layer(TARGET FOLDER [LINKS target...] [PRIVATE_LINKS target...] SOURCES...)
# A static library of FOLDER's sources that sees FOLDER and what it links.
function(zeptra_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "SOURCES;LINKS;PRIVATE_LINKS")
  add_library(${target} STATIC ${layer_SOURCES})
  zeptra_layer_root(${target} ${folder} PUBLIC)
  target_link_libraries(${target} PUBLIC ${layer_LINKS} PRIVATE zeptra_warnings ${layer_PRIVATE_LINKS})
endfunction()

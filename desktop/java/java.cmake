# The desktop activity class the embedded JVM runs, compiled with javac. Included by the desktop
# host and by the bridge tests; safe to include more than once.
#
# Gives: target desktop_activity_classes, and KK_DESKTOP_CLASS_DIR, the class path to hand to
# engine::startDesktopJvm.

# kk_add_java_classes(<target> <source root> <output dir>): compiles every .java file under the
# source root into the output dir, afresh on each change so no stale class lingers.
if(NOT COMMAND kk_add_java_classes)
  function(kk_add_java_classes target source_root output_dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_root}/*.java)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${output_dir}
      COMMAND ${Java_JAVAC_EXECUTABLE} --release 17 -encoding UTF-8 -Xlint:all -Werror
              -d ${output_dir} ${sources}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${sources}
      COMMENT "javac ${target}"
      VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${stamp})
  endfunction()
endif()

set(KK_DESKTOP_CLASS_DIR ${CMAKE_BINARY_DIR}/desktop/java)
set(KK_DESKTOP_CLASS_DIR ${KK_DESKTOP_CLASS_DIR} CACHE INTERNAL "Class path of the desktop activity")

if(NOT TARGET desktop_activity_classes)
  if(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/${KK_JNI_CLASS_PATH}.java)
    message(FATAL_ERROR "KK_JNI_CLASS_PATH is ${KK_JNI_CLASS_PATH}, but the desktop activity has no "
                        "${KK_JNI_CLASS_PATH}.java under ${CMAKE_CURRENT_LIST_DIR}")
  endif()
  kk_add_java_classes(desktop_activity_classes ${CMAKE_CURRENT_LIST_DIR} ${KK_DESKTOP_CLASS_DIR})
endif()

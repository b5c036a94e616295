# Every outside library, found once for the whole tree. scripts/setup installs them all.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(kk_require_pkg target module package)
  pkg_check_modules(${target} IMPORTED_TARGET ${module})
  if(NOT ${target}_FOUND)
    message(FATAL_ERROR "${module} not found: install the Debian package ${package} (scripts/setup does)")
  endif()
endfunction()

kk_require_pkg(SDL2 sdl2 libsdl2-dev)
kk_require_pkg(SDL2_IMAGE SDL2_image libsdl2-image-dev)
kk_require_pkg(SDL2_TTF SDL2_ttf libsdl2-ttf-dev)
kk_require_pkg(SDL2_MIXER SDL2_mixer libsdl2-mixer-dev)
kk_require_pkg(CURL libcurl libcurl4-openssl-dev)
kk_require_pkg(SQLITE3 sqlite3 libsqlite3-dev)

find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(ENV{JAVA_HOME} /usr/lib/jvm/java-17-openjdk-amd64)
endif()
find_package(Java 17 REQUIRED COMPONENTS Development)
find_package(JNI REQUIRED)

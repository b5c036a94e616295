# Settings of the build: the outside addresses and ids the game needs. They land in one generated
# header (build_settings.h) and nowhere else.
set(KK_SERVER_BASE "http://127.0.0.1:8642/" CACHE STRING "Root URL of the maker's web server")
set(KK_STORE_URL "https://play.google.com" CACHE STRING "App store web address: scheme and host")
set(KK_PACKAGE_ID "com.example.korokoro" CACHE STRING "The app's store package identifier")
set(KK_DEVELOPER_ID "KorokoroWorks" CACHE STRING "The maker's developer id in the store")
set(KK_AD_PUBLISHER_ID "kk-publisher-0001" CACHE STRING "Ad publisher id")
set(KK_AD_MEDIA_ID "kk-media-0001" CACHE STRING "Ad media id")
set(KK_AD_SPOT_LOGO "kk-spot-logo" CACHE STRING "Full-screen ad spot shown after the logo")
set(KK_AD_SPOT_TITLE_BANNER "kk-spot-banner" CACHE STRING "Inline banner ad spot")
set(KK_AD_SPOT_RECT "kk-spot-rect" CACHE STRING "Inline rectangle ad spot")
set(KK_AD_SPOT_RETURN "kk-spot-return" CACHE STRING "Full-screen ad spot on returns")
set(KK_JNI_CLASS_PATH "com/example/korokoro/AppActivity" CACHE STRING "JNI class path of the app's activity")

set(KK_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in ${KK_GENERATED_DIR}/build_settings.h @ONLY)

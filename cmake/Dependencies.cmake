# TinyXML and utfcpp come from Debian's packages (libtinyxml-dev, libutfcpp-dev).
find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
add_library(bx_tinyxml INTERFACE)
target_include_directories(bx_tinyxml SYSTEM INTERFACE ${TINYXML_INCLUDE_DIR})
target_link_libraries(bx_tinyxml INTERFACE ${TINYXML_LIBRARY})

find_path(UTFCPP_INCLUDE_DIR utf8.h PATH_SUFFIXES utf8cpp REQUIRED)
add_library(bx_utfcpp INTERFACE)
target_include_directories(bx_utfcpp SYSTEM INTERFACE ${UTFCPP_INCLUDE_DIR})

if(BX_QT)
  # Test: input through the window system in the view's tests (QTest's QWindow events).
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Test)
elseif(BX_FUZZ)
  # Only the icon loading of platform/shell, for its fuzz target.
  find_package(Qt6 REQUIRED COMPONENTS Core Gui)
endif()

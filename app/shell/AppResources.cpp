/*
 * Holds the editor's fixed texts and menus as tables built in code. Each accessor fills a
 * function-local static on its first call and returns a reference to it, which stays valid until
 * the program ends. The main menu and the graph's context menu get their common commands from
 * withGraphCommands(), so a change there shows in both. initialise() has to run before a file
 * under ":/bxedit/" is loaded.
 */
#include "app/shell/AppResources.h"

#include "app/shell/Resource.h"
#include "platform/framework/StandardCommands.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void initialiseQtResources()
{
    Q_INIT_RESOURCE(bxedit);
}

namespace bx_app_resources {

void initialise()
{
    initialiseQtResources();
}

using platform::kMenuSeparator;

namespace {

// The rotations, flips, selection and layouts that the Graph menu and the graph's context menu share,
// between the items of each menu that come before and after them.
std::vector<platform::MenuItemResource> withGraphCommands(std::vector<platform::MenuItemResource> before,
                                                          const std::vector<platform::MenuItemResource>& after)
{
    // Ten entries, separators included. The list brings no separator at its start or end, so a
    // caller that adds items before or after it supplies the dividing one.
    static const std::vector<platform::MenuItemResource> shared{
        {ID_GRAPH_ROTATE_RIGHT, "Rotate &Right 90°"},
        {ID_GRAPH_ROTATE_LEFT, "Rotate &Left 90°"},
        {ID_GRAPH_FLIP_VERTICAL, "Flip &Vertical"},
        {ID_GRAPH_FLIP_HORIZONTAL, "Flip &Horizontal"},
        kMenuSeparator,
        {ID_GRAPH_SELECT_ALL_VERTICES, "Select &All Vertices"},
        kMenuSeparator,
        {ID_GRAPH_HIERARCHICAL_TREE_LAYOUT, "Hierarchical Tree Layout"},
        {ID_GRAPH_RADIAL_LAYOUT, "Radial Layout"},
        {ID_GRAPH_FORCE_DIRECTED_LAYOUT, "Force-Directed Layout"},
    };
    // `before` is the function's own copy and grows in place: the items before, then the shared
    // ones, then those after.
    before.insert(before.end(), shared.begin(), shared.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

}  // namespace

const QString& templateString()
{
    // Seven fields divided by line feeds. InitInstance hands the whole text to
    // DocTemplateStrings::parse(), so keep the number and order of the fields when changing one.
    static const QString text =
        QStringLiteral("BxEdit\nUntitled\nGraph\nBrellix Files (*.bxx)\n.bxx\nBrellix.Document\nBrellix Document");
    return text;
}

const QString& appTitle()
{
    static const QString text = QStringLiteral("BxEdit");
    return text;
}

const platform::MenuResource& mainMenu()
{
    // The first list holds the menus, the second the accelerators. A key named behind a tab in an
    // item's text is written again in the accelerator list, so change both together; Ctrl+Q for
    // Exit stands only in the second list.
    static const platform::MenuResource menu{
        {
            {"&File",
             {
                 {platform::ID_FILE_NEW, "&New\tCtrl+N"},
                 {platform::ID_FILE_OPEN, "&Open...\tCtrl+O"},
                 {platform::ID_FILE_SAVE, "&Save\tCtrl+S"},
                 {platform::ID_FILE_SAVE_AS, "Save &As..."},
                 kMenuSeparator,
                 {ID_FILE_IMPORT, "&Import..."},
                 {ID_FILE_EXPORT, "&Export..."},
                 kMenuSeparator,
                 {platform::ID_FILE_PRINT, "&Print...\tCtrl+P"},
                 {platform::ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
                 {platform::ID_FILE_PRINT_SETUP, "P&rint Setup..."},
                 kMenuSeparator,
                 {platform::ID_FILE_MRU_FILE1, "Recent File"},
                 kMenuSeparator,
                 {platform::ID_APP_EXIT, "E&xit"},
             }},
            {"&Graph", withGraphCommands({}, {kMenuSeparator, {ID_GRAPH_OPTIONS, "Options..."}})},
            {"&Help",
             {
                 {platform::ID_APP_ABOUT, "&About BxEdit..."},
             }},
        },
        {
            {platform::ID_FILE_NEW, "Ctrl+N"},
            {platform::ID_FILE_OPEN, "Ctrl+O"},
            {platform::ID_FILE_SAVE, "Ctrl+S"},
            {platform::ID_FILE_PRINT, "Ctrl+P"},
            {platform::ID_APP_EXIT, "Ctrl+Q"},
        },
    };
    return menu;
}

const std::vector<ContextMenuResource>& contextMenus()
{
    // The name and number of each entry are what CBxEditApp::RegisterContextMenus() registers the
    // items under. The name is read there as Latin-1, so it must stay within that character set.
    // The graph's menu puts three entries before the ten shared ones, the third being the
    // separator between the two groups.
    static const std::vector<ContextMenuResource> menus{
        {"Vertex",
         IDR_MENU_VERTEX,
         {
             {ID_VERTEX_PROPERTIES, "Vertex Properties..."},
             {ID_VERTEX_NEW_OUTCOMING_EDGE, "New Outcoming Edge"},
             {ID_VERTEX_NEW_INCOMING_EDGE, "New Incoming Edge"},
             {ID_VERTEX_DELETE, "Delete Vertex"},
             {ID_VERTEX_APPEARANCE, "Vertex Appearance..."},
             {ID_VERTEX_CENTER_OF_RADIAL_LAYOUT, "Center of Radial Layout "},
         }},
        {"Edge",
         IDR_MENU_EDGE,
         {
             {ID_EDGE_DELETE, "Delete Edge"},
             {ID_EDGE_APPEARANCE, "Edge Appearance..."},
             {ID_EDGE_PROPERTIES, "Edge Properties..."},
         }},
        {"Graph", IDR_MENU_GRAPH,
         withGraphCommands(
             {{ID_GRAPH_NEW_VERTEX, "New Vertex"}, {ID_GRAPH_PROPERTIES, "Graph Properties..."}, kMenuSeparator}, {})},
    };
    return menus;
}

}  // namespace bx_app_resources

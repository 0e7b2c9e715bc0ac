#pragma once

// Every window of the application, created once in their fixed order and reached through
// their globals (Form1 .. Form20, NewTable, SplitFm) until they are destroyed together.
// A window's creation may only reach the windows made before it.
void create_all_windows();
// Destroys them in reverse order and clears the globals.
void destroy_all_windows();
// Connects the project file writer and reader to the main window.
void install_project_file_hooks();

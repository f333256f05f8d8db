/*
 * Program entry point; the whole run is handed to ProgramMain.
 */
#include "program/program.h"

int main() {
    ProgramMain();
}

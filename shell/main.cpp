/*
 * Hands the whole run of the program to ProgramMain.
 */
#include "shell/program.h"

int main() {
    ProgramMain();
}

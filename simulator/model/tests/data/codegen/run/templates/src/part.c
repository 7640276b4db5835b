/* part of %TEMPLATENAME% */

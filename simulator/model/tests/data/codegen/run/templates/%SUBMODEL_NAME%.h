/* header of %SUBMODEL_NAME% in %FILE_NAME% */

Delete * From [tVO - Liens Images] where idVO=1003 and NomImage='V0001003-01'; -- photo
/* then */ SELECT "idtVO" FROM tVehicles WHERE idVO = @id OR NVO = ?1 OR KMS < 1e3
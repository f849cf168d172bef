object Breakdown: TReport
  object Sheet: TBand
    Kind = Detail
    Height = 10
    StartNewPage = True
    object SceneField: TField
      Width = 30
      Height = 5
    end
    object Cast: TField
      Top = 5
      Width = 30
      Height = 5
      Tag = 101
      Stretch = True
    end
  end
end
